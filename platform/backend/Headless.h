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
    bool visible = false;
    std::u16string title;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // what the screen would show, 0x00RRGGBB
  };

  SurfaceId createWindow(const RECT& frame) override;
  void destroyWindow(SurfaceId window) override;
  void showWindow(SurfaceId window, bool visible) override;
  void setFrame(SurfaceId window, const RECT& frame) override;
  void raiseWindow(SurfaceId window) override;
  void setTitle(SurfaceId window, std::u16string_view title) override;
  void present(SurfaceId window, const Surface& pixels, const RECT& area) override;
  void setCursor(CursorShape shape) override { cursor_ = shape; }
  void beep() override { ++beeps_; }
  SIZE screenSize() override { return screen_; }
  std::optional<BackendEvent> nextEvent(int timeoutMs) override;

  // Input as if from the user, delivered in order.
  void inject(BackendEvent event) { queue_.push_back(std::move(event)); }
  // Called when the layer waits (a nonzero timeout) with the queue empty; returns false when it has
  // nothing more to do either.
  // Without a handler (or once it returns false) a wait without timeout is a stall: the program would
  // hang forever, so the backend reports it on stderr and aborts.
  void setIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }

  const Window* window(SurfaceId id) const;
  CursorShape cursor() const { return cursor_; }
  int beeps() const { return beeps_; }
  void setScreenSize(SIZE size) { screen_ = size; }

 private:
  std::map<SurfaceId, Window> windows_;
  SurfaceId nextId_ = 1;
  std::deque<BackendEvent> queue_;
  std::function<bool()> idle_;
  CursorShape cursor_ = CursorShape::Arrow;
  int beeps_ = 0;
  SIZE screen_{1920, 1080};
};

}  // namespace platform
