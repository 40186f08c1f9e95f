// The headless backend: presented pixels kept in memory, input taken from the test's queue.
#include "backend/Headless.h"

#include "gdi/Surface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

// Ids start at 1 and only grow, so 0 never names a window; focused_ uses 0 for none. A new window
// goes to the front of stacking_, making it topmost.
SurfaceId Headless::createWindow(const RECT& frame, WindowKind kind, SurfaceId owner) {
  const SurfaceId id = nextId_++;
  Window& w = windows_[id];
  w.frame = frame;
  w.kind = kind;
  w.owner = owner;
  stacking_.insert(stacking_.begin(), id);
  return id;
}

void Headless::destroyWindow(SurfaceId window) {
  windows_.erase(window);
  std::erase(stacking_, window);
  if (focused_ == window) focused_ = 0;
}

void Headless::showWindow(SurfaceId window, bool visible) {
  if (auto it = windows_.find(window); it != windows_.end()) {
    it->second.visible = visible;
    // Showing a window also clears minimized; hiding leaves that flag as it was.
    if (visible) it->second.minimized = false;
  }
}

void Headless::minimizeWindow(SurfaceId window) {
  if (auto it = windows_.find(window); it != windows_.end()) it->second.minimized = true;
}

bool Headless::maximizeWindow(SurfaceId window, bool maximized) {
  auto it = windows_.find(window);
  // Without a window manager this changes nothing and returns false, so the caller places the
  // window itself.
  if (!windowManager_ || it == windows_.end()) return false;
  placeMaximized(it->second, window, maximized);
  return true;
}

void Headless::desktopMaximize(SurfaceId window, bool maximized) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  BackendEvent state;
  // The state event is queued before the Resized event that placeMaximized adds, so tests read
  // state, then frame.
  state.type = maximized ? BackendEvent::Type::Maximized : BackendEvent::Type::Restored;
  state.surface = window;
  inject(state);
  placeMaximized(it->second, window, maximized);
}

void Headless::placeMaximized(Window& w, SurfaceId id, bool maximized) {
  // A request for the current state queues no event.
  if (w.maximized == maximized) return;
  w.maximized = maximized;
  // The frame is saved only when entering the maximised state, and restoring goes back to it. With
  // the default 1920x1080 screen, frame {100,100,500,400} becomes {0,0,1920,1040}, sending point
  // (0,0) and size 1920x1040; restoring sends point (100,100) and size 400x300.
  if (maximized) w.restoredFrame = w.frame;
  const RECT frame = maximized ? workArea() : w.restoredFrame;
  w.frame = frame;
  BackendEvent resized;
  resized.type = BackendEvent::Type::Resized;
  resized.surface = id;
  resized.point = POINT{frame.left, frame.top};
  resized.size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  inject(resized);
}

void Headless::setFrame(SurfaceId window, const RECT& frame) {
  if (auto it = windows_.find(window); it != windows_.end()) it->second.frame = frame;
}

void Headless::raiseWindow(SurfaceId window) {
  if (!windows_.count(window)) return;
  std::erase(stacking_, window);
  stacking_.insert(stacking_.begin(), window);
}

void Headless::setTitle(SurfaceId window, std::u16string_view title) {
  if (auto it = windows_.find(window); it != windows_.end()) it->second.title = title;
}

void Headless::present(SurfaceId window, const Surface& pixels, const RECT& area) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  Window& w = it->second;
  // After a size change the whole buffer is copied, whatever the area.
  if (w.width != pixels.width || w.height != pixels.height) {
    // A new size: everything is shown again.
    w.width = pixels.width;
    w.height = pixels.height;
    w.pixels = pixels.pixels;
    return;
  }
  // The area is clipped to the window. For area {-5,10,2000,20} on an 800-wide window, rows 10 to
  // 19 and columns 0 to 799 are copied; if top >= bottom, no row is copied.
  const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, w.width);
  const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, w.height);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    const size_t row = static_cast<size_t>(y) * w.width;
    std::copy(pixels.pixels.begin() + row + left, pixels.pixels.begin() + row + right, w.pixels.begin() + row + left);
  }
}

std::optional<BackendEvent> Headless::nextEvent(int timeoutMs) {
  bool stepRan = false;
  // The idle handler runs only when the caller would wait: the queue is empty and the timeout is
  // nonzero. Once it returns false it is dropped for good.
  if (queue_.empty() && timeoutMs != 0 && idle_) {
    stepRan = idle_();
    if (!stepRan) idle_ = nullptr;
  }
  if (!queue_.empty()) {
    BackendEvent event = std::move(queue_.front());
    queue_.pop_front();
    return event;
  }
  if (stepRan || timeoutMs == 0) return std::nullopt;  // after a step the layer looks for work again
  // A negative timeout means waiting forever.
  if (timeoutMs < 0) {
    std::fputs("headless backend: the program waits for input and no test step is left to give it\n", stderr);
    std::abort();
  }
  // A positive timeout with nothing to do sleeps the full time in real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  return std::nullopt;
}

const Headless::Window* Headless::window(SurfaceId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

}  // namespace platform
