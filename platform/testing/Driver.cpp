// The test driver: a fresh headless layer, queued steps, injected input and pumping.
#include "testing/Driver.h"

#include "base/Seams.h"
#include "core/ClassRegistry.h"
#include "core/MessageQueue.h"
#include "core/Painter.h"
#include "base/Text.h"
#include "core/WindowManager.h"
#include "testing/Clock.h"
#include "testing/Trace.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace platform::testing {

void useHeadless() { selectBackend(std::make_unique<Headless>()); }

std::u16string utf16(std::string_view s) { return toUtf16(s); }

std::string utf8(std::u16string_view s) { return toUtf8(s); }

// A text header with the dimensions, then three bytes per pixel in row order. Success depends on
// fclose, so a failed final flush also gives false.
bool Snapshot::writePpm(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (uint32_t p : pixels) {
    // Example: 0x00FF8000 is written as the bytes 255, 128, 0. The top byte is dropped.
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

// Clears every piece of global layer state before any window exists. The backend is selected last,
// after the idle handler is in place, so an idle backend already runs the queued steps.
Driver::Driver() {
  WindowManager::instance().reset();
  MessageQueue::instance().reset();
  ClassRegistry::instance().clearProgramClasses();
  stopTrace();
  setClockOffset(0);
  seams::beeps = 0;
  seams::refusedChildClass.clear();
  auto headless = std::make_unique<Headless>();
  headless_ = headless.get();
  // The program's own loop calls this when idle. True means a step ran, so it looks for messages
  // again instead of waiting.
  headless_->setIdleHandler([this] { return runStep(); });
  selectBackend(std::move(headless));
}

// The idle handler is dropped, because it captures this Driver and the backend outlives it.
Driver::~Driver() {
  seams::refusedChildClass.clear();
  WindowManager::instance().reset();
  MessageQueue::instance().reset();
  headless_->setIdleHandler(nullptr);
}

void Driver::then(std::function<void()> step) { steps_.push_back(std::move(step)); }

bool Driver::runStep() {
  // inStep_ stops nesting. A step that opens a modal loop makes that loop go idle, and the next
  // step must wait for the outer one to finish.
  if (steps_.empty() || inStep_) return false;
  // Moved out and popped before it runs, so a step can queue further steps with then() safely.
  auto step = std::move(steps_.front());
  steps_.pop_front();
  inStep_ = true;
  step();
  inStep_ = false;
  return true;
}

// Repeats until a round runs no step: drain every message, present painted surfaces, then run at
// most one step. A step's input is therefore handled before the next step runs.
void Driver::pump() {
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is recorded and skipped rather than ending pump, so the messages behind it are
      // still handled.
      if (msg.message == WM_QUIT) {
        quitCode_ = static_cast<int>(msg.wParam);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Painter::presentAll();
    if (!runStep()) return;
  }
}

// Sleeps 1 ms between rounds so the wall clock advances for timers. The pump after the deadline
// handles anything that became due at the end.
void Driver::pumpFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  pump();
}

void Driver::send(BackendEvent event) { headless_->inject(std::move(event)); }

void Driver::moveTo(POINT screen) {
  BackendEvent e;
  e.type = BackendEvent::Type::MouseMove;
  e.point = screen;
  send(e);
}

void Driver::press(POINT screen, MouseButton button) {
  // The move comes first, so the program sees the cursor over the point before the button goes
  // down.
  moveTo(screen);
  BackendEvent e;
  e.type = BackendEvent::Type::MouseDown;
  e.point = screen;
  e.button = button;
  send(e);
}

void Driver::release(POINT screen, MouseButton button) {
  BackendEvent e;
  e.type = BackendEvent::Type::MouseUp;
  e.point = screen;
  e.button = button;
  send(e);
}

void Driver::click(POINT screen, MouseButton button) {
  press(screen, button);
  release(screen, button);
}

void Driver::click(HWND hwnd, std::optional<POINT> client, MouseButton button) {
  const RECT c = clientRect(hwnd);
  // A given point is taken as client coordinates. Otherwise the centre of the client area in
  // screen coordinates is used.
  const POINT at = client ? toScreen(hwnd, *client) : POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
  click(at, button);
}

// Presses at `from`, moves in `steps` even steps, and releases at `to`. Example: from (0,0) to
// (40,20) with 4 steps moves to (10,5), (20,10), (30,15) and (40,20). With steps at 0 or below, no
// move is made between press and release.
void Driver::drag(HWND hwnd, POINT from, POINT to, int steps) {
  press(toScreen(hwnd, from));
  for (int i = 1; i <= steps; ++i)
    moveTo(toScreen(hwnd, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}));
  release(toScreen(hwnd, to));
}

void Driver::keyDown(UINT vk, char16_t character) {
  BackendEvent e;
  e.type = BackendEvent::Type::KeyDown;
  e.virtualKey = vk;
  e.character = character;
  send(e);
}

void Driver::keyUp(UINT vk) {
  BackendEvent e;
  e.type = BackendEvent::Type::KeyUp;
  e.virtualKey = vk;
  send(e);
}

void Driver::key(UINT vk) {
  char16_t c = 0;
  // Only these keys type a character. Any other key sends character 0.
  switch (vk) {
    case VK_RETURN: c = u'\r'; break;
    case VK_TAB: c = u'\t'; break;
    case VK_BACK: c = u'\b'; break;
    case VK_ESCAPE: c = 0x1B; break;
    case VK_SPACE: c = u' '; break;
    default: break;
  }
  keyDown(vk, c);
  keyUp(vk);
}

void Driver::type(std::string_view text) {
  for (char16_t c : utf16(text)) {
    UINT vk = 0;
    bool shift = false;
    // Lower-case letters use the upper-case virtual key without Shift, so 'b' gives 'B'. Upper
    // case adds Shift, and '+' is Shift on VK_OEM_PLUS.
    if (c >= u'a' && c <= u'z') vk = 'A' + (c - u'a');
    else if (c >= u'A' && c <= u'Z') vk = c, shift = true;
    else if (c >= u'0' && c <= u'9') vk = c;
    else if (c == u' ') vk = VK_SPACE;
    else if (c == u'.') vk = VK_OEM_PERIOD;
    else if (c == u',') vk = VK_OEM_COMMA;
    else if (c == u'-') vk = VK_OEM_MINUS;
    else if (c == u'+') vk = VK_OEM_PLUS, shift = true;
    // Characters without a mapping go as a Text event, not as key presses.
    if (vk == 0) {
      BackendEvent e;
      e.type = BackendEvent::Type::Text;
      e.text = std::u16string(1, c);
      send(e);
      continue;
    }
    if (shift) keyDown(VK_SHIFT);
    keyDown(vk, c);
    keyUp(vk);
    if (shift) keyUp(VK_SHIFT);
  }
}

void Driver::switchAway() {
  BackendEvent e;
  e.type = BackendEvent::Type::Deactivated;
  send(e);
}

void Driver::switchBackTo(HWND topLevel, WPARAM buttons) {
  BackendEvent e;
  e.type = BackendEvent::Type::Activated;
  e.surface = surfaceOf(topLevel);
  e.buttons = buttons;
  send(e);
}

void Driver::requestClose(HWND topLevel) {
  Window* w = WindowManager::instance().find(topLevel);
  // Unknown windows and windows with no surface on the screen get no event.
  if (!w || !w->surfaceId) return;
  BackendEvent e;
  e.type = BackendEvent::Type::Close;
  e.surface = w->surfaceId;
  send(e);
}

void Driver::refuseChildWindows(std::string_view className) { seams::refusedChildClass = utf16(className); }

// Results are in the order of the window manager's list. A parent filter matches direct children
// only.
std::vector<HWND> Driver::findAll(std::string_view className, std::optional<std::string_view> text, HWND parent) const {
  const std::u16string cls = utf16(className);
  std::vector<HWND> found;
  for (HWND h : WindowManager::instance().allWindows()) {
    Window* w = WindowManager::instance().find(h);
    if (!w || !sameName(w->windowClass->name, cls)) continue;
    if (parent && (!w->parent || w->parent->handle != parent)) continue;
    if (text && this->text(h) != *text) continue;
    found.push_back(h);
  }
  return found;
}

HWND Driver::find(std::string_view className, std::optional<std::string_view> text, HWND parent) const {
  const auto all = findAll(className, text, parent);
  return all.empty() ? nullptr : all.front();
}

std::string Driver::text(HWND hwnd) const {
  const int length = GetWindowTextLengthW(hwnd);
  // One unit extra for the terminator that GetWindowTextW writes. The result is then cut to the
  // count it returns.
  std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
  const int n = GetWindowTextW(hwnd, buffer.data(), length + 1);
  buffer.resize(static_cast<size_t>(n));
  return utf8(buffer);
}

RECT Driver::windowRect(HWND hwnd) const {
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT Driver::clientRect(HWND hwnd) const {
  RECT r{0, 0, 0, 0};
  GetClientRect(hwnd, &r);
  // The client rect starts at (0,0), so it is shifted by the client origin's screen position.
  const POINT o = toScreen(hwnd, POINT{0, 0});
  OffsetRect(&r, o.x, o.y);
  return r;
}

POINT Driver::toScreen(HWND hwnd, POINT client) const {
  ClientToScreen(hwnd, &client);
  return client;
}

bool Driver::visible(HWND hwnd) const { return IsWindowVisible(hwnd) != FALSE; }
bool Driver::enabled(HWND hwnd) const { return IsWindowEnabled(hwnd) != FALSE; }

Snapshot Driver::snapshot(HWND topLevel) {
  // Presents first, so the pixels include painting that has not been shown yet. An unknown window
  // or one without a surface gives an empty snapshot.
  Painter::presentAll();
  Snapshot shot;
  Window* w = WindowManager::instance().find(topLevel);
  if (!w) return shot;
  const Headless::Window* shown = headless_->window(w->surfaceId);
  if (!shown) return shot;
  shot.width = shown->width;
  shot.height = shown->height;
  shot.pixels = shown->pixels;
  return shot;
}

int Driver::beeps() const { return seams::beeps; }

SurfaceId Driver::surfaceOf(HWND topLevel) const {
  const Window* w = WindowManager::instance().find(topLevel);
  return w ? w->surfaceId : 0;
}

}  // namespace platform::testing
