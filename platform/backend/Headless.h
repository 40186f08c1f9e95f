// A backend that shows nothing: it keeps each window's presented pixels in memory and takes its input
// from a queue that tests fill. When the queue is empty and the layer would wait, it runs the idle
// handler (the test's next step) instead.
#pragma once

#include "backend/Backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace platform {

class Headless : public Backend {
 public:
  struct Window {
    RECT frame{0, 0, 0, 0};
    WindowKind kind = WindowKind::Normal;
    SurfaceId owner = 0;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;          // in the desktop's maximised state (only with a window manager)
    RECT restoredFrame{0, 0, 0, 0};  // while maximised: where the desktop puts the window back
    std::u16string title;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // what the screen would show, 0x00RRGGBB
  };

  SurfaceId createWindow(const RECT& frame, WindowKind kind, SurfaceId owner) override;
  void destroyWindow(SurfaceId window) override;
  void showWindow(SurfaceId window, bool visible) override;
  void setFrame(SurfaceId window, const RECT& frame) override;
  void raiseWindow(SurfaceId window) override;
  void focusWindow(SurfaceId window) override { focused_ = window; }
  void capturePointer(bool) override {}
  void minimizeWindow(SurfaceId window) override;
  bool maximizeWindow(SurfaceId window, bool maximized) override;
  void setTitle(SurfaceId window, std::u16string_view title) override;
  void present(SurfaceId window, const Surface& pixels, const RECT& area) override;
  void setCursor(CursorShape shape) override { cursor_ = shape; }
  void beep() override {}
  SIZE screenSize() override { return screen_; }
  // As if a desktop panel took the bottom 40 pixels, so that maximising shows which area it used.
  RECT workArea() override { return RECT{0, 0, screen_.cx, screen_.cy - 40}; }
  // The layer's own clipboard, which tests read and fill as another program would.
  std::u16string clipboardText() override { return clipboard_; }
  void setClipboardText(std::u16string_view text) override { clipboard_ = text; }
  std::optional<BackendEvent> nextEvent(int timeoutMs) override;

  // Input as if from the user, delivered in order.
  void inject(BackendEvent event) { queue_.push_back(std::move(event)); }
  // Called when the layer waits (a nonzero timeout) with the queue empty; returns false when it has
  // nothing more to do either.
  // Without a handler (or once it returns false) a wait without timeout is a stall: the program would
  // hang forever, so the backend reports it on stderr and aborts.
  void setIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }

  const Window* window(SurfaceId id) const;
  // Top-level windows as the screen stacks them, topmost first.
  const std::vector<SurfaceId>& stacking() const { return stacking_; }
  // The window that has the keyboard.
  SurfaceId focused() const { return focused_; }
  CursorShape cursor() const { return cursor_; }
  void setScreenSize(SIZE size) { screen_ = size; }
  // As under a window manager: maximise and restore are the desktop's, which answers a request with the
  // new frame. Off (the default, as on a bare display), the layer places a maximised window itself.
  void setWindowManager(bool on) { windowManager_ = on; }
  // The window manager maximises or restores the window by itself (its keys, a pager): its state, then
  // the frame, as events.
  void desktopMaximize(SurfaceId window, bool maximized);

 private:
  std::map<SurfaceId, Window> windows_;
  std::vector<SurfaceId> stacking_;
  SurfaceId focused_ = 0;
  SurfaceId nextId_ = 1;
  std::deque<BackendEvent> queue_;
  std::function<bool()> idle_;
  CursorShape cursor_ = CursorShape::Arrow;
  SIZE screen_{1920, 1080};
  std::u16string clipboard_;
  bool windowManager_ = false;
  // Puts the window in or out of the maximised state and sends the frame that goes with it.
  void placeMaximized(Window& w, SurfaceId id, bool maximized);
};

}  // namespace platform
