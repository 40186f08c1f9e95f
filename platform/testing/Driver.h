// The test acts as the user. A Driver gives the layer a fresh state on the headless backend; the test then
// either queues steps that run whenever the program's own message loop finds nothing to do (then), or,
// outside any loop, injects input and lets pump() handle everything pending.
#pragma once

#include <windows.h>

#include "backend/Headless.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

// Makes a new headless backend the layer's backend (before the first window), without a Driver.
void useHeadless();

std::u16string utf16(std::string_view utf8);
std::string utf8(std::u16string_view units);

// The pixels of a top-level window as the screen shows them, 0x00RRGGBB, rows from the top.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Binary PPM (P6), viewable with common tools; false when the file cannot be written.
  bool writePpm(const std::string& path) const;
};

class Driver {
 public:
  // Forgets every window, message, timer and program class, and selects a new headless backend.
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // A step for the program's loop: run when the loop would otherwise wait for input.
  // When no step is left and the program waits without a timer, the backend reports a stall and aborts.
  void then(std::function<void()> step);
  // Handles all pending messages and steps, outside any loop of the program. A WM_QUIT met here is kept
  // in quitCode() (not re-posted).
  void pump();
  std::optional<int> quitCode() const { return quitCode_; }
  // Lets `ms` milliseconds pass while handling messages (for timers).
  void pumpFor(int ms);

  // Mouse input at screen points, as the user would give it (the cursor moves there first).
  void moveTo(POINT screen);
  void press(POINT screen, MouseButton button = MouseButton::Left);
  void release(POINT screen, MouseButton button = MouseButton::Left);
  void click(POINT screen, MouseButton button = MouseButton::Left);
  // At a point of a window's client area (default: its centre).
  void click(HWND hwnd, std::optional<POINT> client = std::nullopt, MouseButton button = MouseButton::Left);
  void drag(HWND hwnd, POINT fromClient, POINT toClient, int steps = 4);
  // Keys: `character` is what the key types (0 for none). key() presses and releases, typing the
  // usual control character for Enter, Tab, Backspace, Escape and Space.
  void keyDown(UINT vk, char16_t character = 0);
  void keyUp(UINT vk);
  void key(UINT vk);
  // Types text: ASCII letters, digits, space and common punctuation as key presses, anything else as text input.
  void type(std::string_view text);
  // The desktop's close request for a top-level window (its close button on the screen).
  void requestClose(HWND topLevel);
  // The desktop gives the keyboard to another program, and later back to a top-level window of this one,
  // the mouse's buttons then holding `buttons` (MK_LBUTTON and so on).
  void switchAway();
  void switchBackTo(HWND topLevel, WPARAM buttons = 0);
  // From now on CreateWindowExW fails for a child window of this class (any case), as when the system has
  // no room left for it; empty: no class is refused.
  void refuseChildWindows(std::string_view className);

  // Windows by class (case-insensitive), window text (exact, UTF-8) and direct parent (null: any).
  std::vector<HWND> findAll(std::string_view className, std::optional<std::string_view> text = std::nullopt,
                            HWND parent = nullptr) const;
  HWND find(std::string_view className, std::optional<std::string_view> text = std::nullopt,
            HWND parent = nullptr) const;
  std::string text(HWND hwnd) const;
  RECT windowRect(HWND hwnd) const;  // screen coordinates
  RECT clientRect(HWND hwnd) const;  // the client area in screen coordinates
  POINT toScreen(HWND hwnd, POINT client) const;
  bool visible(HWND hwnd) const;
  bool enabled(HWND hwnd) const;

  Snapshot snapshot(HWND topLevel);
  // The screen's window showing a top-level window (0 for none).
  SurfaceId surfaceOf(HWND topLevel) const;
  int beeps() const;
  Headless& screen() { return *headless_; }

 private:
  void send(BackendEvent event);
  bool runStep();

  Headless* headless_ = nullptr;
  std::deque<std::function<void()>> steps_;
  std::optional<int> quitCode_;
  bool inStep_ = false;
};

}  // namespace platform::testing
