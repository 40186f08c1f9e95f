// Where the layer meets the outside world: top-level windows shown somewhere, and the user's input.
// The window manager draws every top-level window completely (frame, caption, menu bar, client area) into
// its Surface; a backend only shows those pixels and reports what the user does, as events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Surface;

using SurfaceId = std::uint64_t;  // 0 is never a valid id

enum class CursorShape { Arrow, IBeam, Wait, Cross, UpArrow, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, Hand };

enum class MouseButton { Left, Right, Middle };

struct BackendEvent {
  enum class Type {
    MouseMove,     // point
    MouseDown,     // point, button
    MouseUp,       // point, button
    Wheel,         // point, wheelDelta (multiples of WHEEL_DELTA, positive away from the user)
    KeyDown,       // virtualKey, character (the text unit the key types, 0 for none), repeat
    KeyUp,         // virtualKey
    Text,          // text typed that no KeyDown carried (composed or non-Latin input)
    Close,         // surface: the desktop's close request
    Expose,        // surface, area (window coordinates): pixels were lost and must be presented again
    Moved,         // surface, point: the desktop moved the window's top-left to this screen point
    Resized,       // surface, point, size: the desktop resized the window (outer size) and may have moved it
    Maximized,     // surface: the desktop put the window in its maximised state (its keys, a pager, a request)
    Restored,      // surface: the desktop took the window out of its maximised state
    CaptionPress,  // surface, point: a left press on the caption that the desktop took to move the window
    Activated,     // surface, buttons: the desktop gave the window the keyboard
    Deactivated,   // the desktop gave the keyboard to another program, or broke the program's pointer grab
    Quit,          // the desktop asks the whole program to end (the session ending)
  };
  Type type = Type::MouseMove;
  SurfaceId surface = 0;  // the window the event belongs to; for mouse events 0 = find it by `point`
  POINT point{0, 0};      // mouse events: screen coordinates
  SIZE size{0, 0};
  RECT area{0, 0, 0, 0};
  MouseButton button = MouseButton::Left;
  int wheelDelta = 0;
  // Activated: the mouse buttons the device holds now and whose release will be reported (MK_LBUTTON and so on)
  WPARAM buttons = 0;
  UINT virtualKey = 0;
  char16_t character = 0;
  bool repeat = false;
  std::u16string text;
};

// What a top-level window is to the desktop: menus and tooltips are placed exactly and never take the
// keyboard; a normal window with an owner is the owner's transient (kept above it by the desktop).
enum class WindowKind { Normal, PopupMenu, Tooltip };

class Backend {
 public:
  virtual ~Backend() = default;

  // A new top-level window, hidden, whose outer rectangle on the screen is `frame`; `owner` is 0 or the
  // owning window.
  virtual SurfaceId createWindow(const RECT& frame, WindowKind kind, SurfaceId owner) = 0;
  virtual void destroyWindow(SurfaceId window) = 0;
  virtual void showWindow(SurfaceId window, bool visible) = 0;
  // New outer rectangle (screen coordinates); the surface passed to the next present has its size.
  virtual void setFrame(SurfaceId window, const RECT& frame) = 0;
  // Brings the window above the others.
  virtual void raiseWindow(SurfaceId window) = 0;
  // Gives the window the keyboard (the window the layer activates).
  virtual void focusWindow(SurfaceId window) = 0;
  // While on, every press, release and move of the pointer reaches the program, also outside its windows
  // (the layer holds the mouse capture: an open menu closes at a click elsewhere).
  virtual void capturePointer(bool on) = 0;
  // Hands the window to the desktop's minimised state (an icon, a task bar entry).
  virtual void minimizeWindow(SurfaceId window) = 0;
  // Asks the desktop to put the window in its maximised state or take it out, placing the window itself
  // (Resized follows). False when the desktop has no such state (no window manager): the layer places it.
  virtual bool maximizeWindow(SurfaceId window, bool maximized) = 0;
  virtual void setTitle(SurfaceId window, std::u16string_view title) = 0;
  // Shows `area` (window coordinates) of the window's pixels.
  virtual void present(SurfaceId window, const Surface& pixels, const RECT& area) = 0;

  virtual void setCursor(CursorShape shape) = 0;
  virtual void beep() = 0;
  virtual SIZE screenSize() = 0;
  // The part of the screen a maximised window fills (without the desktop's panels).
  virtual RECT workArea() = 0;

  // The desktop's clipboard as text: what the user copied last, in this program or another one.
  virtual std::u16string clipboardText() = 0;
  virtual void setClipboardText(std::u16string_view text) = 0;

  // The next input event, waiting at most `timeoutMs` milliseconds (negative: until one comes; 0: only
  // what is already there).
  // nullopt when the time ran out.
  virtual std::optional<BackendEvent> nextEvent(int timeoutMs) = 0;
};

// The part of a window's frame under a point, so that a desktop backend can let the desktop move and
// size the window. The window manager answers it; `point` is in window coordinates.
enum class FrameZone { Client, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
FrameZone frameZoneAt(SurfaceId window, POINT point);

// The backend in use. Chosen in code (the layer reads no environment): tests select the headless one
// through platform/testing; without a choice the first use makes the default backend.
Backend& backend();
// Replaces the backend; only before the first window exists.
void selectBackend(std::unique_ptr<Backend> chosen);
// The default for programs: the desktop's display; without one the program ends with "no display: ..."
// on the error stream and exit status 1.
std::unique_ptr<Backend> makeDefaultBackend();

}  // namespace platform
