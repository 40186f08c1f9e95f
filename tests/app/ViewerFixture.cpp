// The viewer started as the tests drive it, on a fresh headless layer.
#include "ViewerFixture.h"

#include "Coloring.h"
#include "Mandelbrot.h"
#include "TextConversion.h"
#include "gmpp.h"

using platform::testing::Driver;

namespace {
class PrecisionEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { gmpp::precisionBits = 768; }
};
const auto* const precision = ::testing::AddGlobalTestEnvironment(new PrecisionEnvironment);

gmpp::mpfRef number(const char* text) { return std::make_shared<gmpp::mpf>(std::string(text)); }
}  // namespace

std::vector<PackedPixel> expectedPicture(const View& view) {
  Mandelbrot engine;
  engine.setSize(view.width, view.height);
  engine.setCenter(number(view.x), number(view.y));
  engine.setZoom(number(view.zoom));
  engine.setMaxCount(view.maxCount);
  if (view.mpfr)
    engine.calcMpfr();
  else
    engine.calcReal();
  Coloring coloring;
  coloring.paint(engine.getCanvas());
  return coloring.getPixels();
}

std::string windowText(HWND hwnd) {
  WCHAR buffer[1024] = {};
  GetWindowTextW(hwnd, buffer, 1024);
  return toUtf8(buffer);
}

void ViewerTest::SetUp() {
  window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
  const UINT style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  ASSERT_EQ(window->create(style, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr), 0);
  driver.pump();
}

void ViewerTest::TearDown() {
  if (window->getHwnd()) DestroyWindow(window->getHwnd());
  driver.pump();
}

std::vector<PackedPixel> ViewerTest::bitmapWords() {
  const uint32_t* bits = picture().getBits();
  if (!bits) return {};
  return {bits, bits + static_cast<std::size_t>(picture().getImageWidth()) * picture().getImageHeight()};
}

void ViewerTest::pressAt(HWND hwnd, int x, int y, MouseButton button) {
  driver.press(driver.toScreen(hwnd, {x, y}), button);
  driver.pump();
}

void ViewerTest::moveTo(HWND hwnd, int x, int y) {
  driver.moveTo(driver.toScreen(hwnd, {x, y}));
  driver.pump();
}

void ViewerTest::releaseAt(HWND hwnd, int x, int y, MouseButton button) {
  driver.release(driver.toScreen(hwnd, {x, y}), button);
  driver.pump();
}

void ViewerTest::typeInto(UINT spinId, const std::string& text) {
  const HWND edit = editOf(spinId);
  driver.click(edit);
  driver.pump();
  SendMessageW(edit, EM_SETSEL, 0, -1);
  driver.type(text);
  driver.click(editOf(spinId == SubPanel1::MAXCOUNT ? SubPanel1::COLORSTEP : SubPanel1::MAXCOUNT));
  driver.pump();
}

void ViewerTest::answerBox(Box& seen, int button) {
  driver.then([this, &seen, button] {
    const HWND box = platform::testing::openMessageBox();
    ASSERT_NE(box, nullptr) << "no message box is open";
    seen = {driver.text(box), platform::testing::messageBoxText(box)};
    EXPECT_TRUE(platform::testing::pressMessageBoxButton(driver, button));
  });
}

Box ViewerTest::recalc() {
  Box seen;
  answerBox(seen, IDOK);
  driver.click(control(SubPanel1::RECALC));
  driver.pump();
  return seen;
}
