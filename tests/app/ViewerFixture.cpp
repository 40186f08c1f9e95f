#include "ViewerFixture.h"

#include <algorithm>

#include "Coloring.h"
#include "Mandelbrot.h"
#include "TextConversion.h"
#include "gmpp.h"
#include "testing/Driver.h"

namespace {
class HeadlessEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    platform::testing::useHeadless();
    gmpp::precisionBits = 768;
  }
};
const auto* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
}  // namespace

void pumpMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void dropQuit() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void mouseAt(HWND hwnd, UINT message, int x, int y) {
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  const WPARAM buttons = (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE) ? MK_LBUTTON : 0;
  SendMessageW(hwnd, message, buttons, MAKELPARAM(x, y));
}

std::vector<PackedPixel> expectedPicture(int width, int height, const char* x, const char* y, const char* zoom) {
  Mandelbrot engine;
  engine.setSize(width, height);
  engine.setCenter(std::make_shared<gmpp::mpf>(std::string(x)), std::make_shared<gmpp::mpf>(std::string(y)));
  engine.setZoom(std::make_shared<gmpp::mpf>(std::string(zoom)));
  engine.calcReal();
  Coloring coloring;
  coloring.paint(engine.getCanvas());
  return coloring.getPixels();
}

void typeInto(HWND edit, const std::string& text) {
  SetFocus(edit);
  SetWindowTextW(edit, toUtf16(text).c_str());
  SetFocus(nullptr);
  pumpMessages();
}

void ViewerTest::SetUp() {
  window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
  ASSERT_EQ(window->create(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CW_USEDEFAULT,
                           CW_USEDEFAULT, 640, 480, nullptr, nullptr),
            0);
  pumpMessages();
}

void ViewerTest::TearDown() {
  if (window->getHwnd()) DestroyWindow(window->getHwnd());
  dropQuit();
  window->unregisterClass();
}

std::vector<PackedPixel> ViewerTest::bitmapWords() {
  const uint32_t* bits = picture().getBits();
  if (!bits) return {};
  return {bits, bits + static_cast<std::size_t>(picture().getImageWidth()) * picture().getImageHeight()};
}

std::string ViewerTest::editText(UINT spinId) {
  WCHAR buffer[512] = {};
  GetWindowTextW(editOf(spinId), buffer, 512);
  return toUtf8(buffer);
}
