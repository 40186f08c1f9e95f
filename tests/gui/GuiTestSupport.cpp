// The framework tests' shared fixtures.
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

void GuiTest::forgetWindows() {
  // Windows are destroyed through the framework, which unbinds them; an entry of a window the layer
  // no longer knows is dropped as it stands.
  for (HWND hwnd : WindowBase::boundWindows()) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    WindowBase::unbind(hwnd);
  }
  mainWindowHandle = nullptr;
  processStatusBar = nullptr;
}

std::string uniqueClassName(const std::string& stem) {
  static int counter = 0;
  return stem + std::to_string(++counter);
}

void pumpMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to swallow: give it back for the loop under test.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PrintTo(const Box& box, std::ostream* os) {
  *os << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

Box placement(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (const HWND parent = GetParent(hwnd)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Box clientBox(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::shared_ptr<Probe> makeTopLevel(int width, int height, const std::string& stem) {
  auto top = std::make_shared<Probe>(stem, uniqueClassName(stem));
  if (top->create(0, WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr, nullptr) != 0) return nullptr;
  return top;
}

std::shared_ptr<Probe> makeChild(int x, int y, int width, int height, const std::string& stem) {
  auto child = std::make_shared<Probe>(stem, uniqueClassName(stem));
  child->setStyle(WS_CHILD | WS_VISIBLE);
  child->setBounds(x, y, width, height);
  return child;
}
