// The viewer end to end on the headless backend: the test acts on the program's windows as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Image.h"
#include "ViewerFixture.h"

namespace {

COLORREF shown(PackedPixel p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

std::string tempPath(const std::string& name) { return ::testing::TempDir() + name; }

// The picture a PNG file holds, as packed pixels.
std::vector<PackedPixel> readPng(const std::string& path, int& width, int& height) {
  Image image;
  width = height = 0;
  if (image.open(path, "r") != 0) return {};
  width = image.getWidth();
  height = image.getHeight();
  std::vector<uint32_t> rows = image.readRows(height, true);  // red and blue back into PackedPixel order
  image.close();
  for (uint32_t& p : rows) p &= 0xFFFFFF;
  return rows;
}

TEST_F(ViewerTest, FirstPictureIsTheEngineColouringOfTheDefaultView) {
  const std::vector<PackedPixel> expected = expectedPicture(640, 480);
  EXPECT_EQ(picture().getImageWidth(), 640);
  EXPECT_EQ(picture().getImageHeight(), 480);
  ASSERT_EQ(bitmapWords(), expected);

  // And on screen: the top-left of the picture, unscrolled, one pixel per pixel.
  HDC dc = GetDC(picture().getHwnd());
  for (POINT p : {POINT{0, 0}, POINT{200, 100}, POINT{470, 60}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), shown(expected[static_cast<std::size_t>(p.y * 640 + p.x)]))
        << p.x << ", " << p.y;
  ReleaseDC(picture().getHwnd(), dc);
}

TEST_F(ViewerTest, PressAndDragPutThePlanePointIntoTheCentreFields) {
  const std::vector<PackedPixel> before = bitmapWords();
  const HWND frame = picture().getHwnd();
  mouseAt(frame, WM_LBUTTONDOWN, 320, 100);
  EXPECT_EQ(editText(SubPanel1::OX), gmpp::mpf(0).toString());
  EXPECT_EQ(spin(SubPanel1::OY)->getValue()->toString(), gmpp::mpf(-0.875).toString());
  mouseAt(frame, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(spin(SubPanel1::OX)->getValue()->toString(), gmpp::mpf(-2.0).toString());
  EXPECT_EQ(spin(SubPanel1::OY)->getValue()->toString(), gmpp::mpf(-1.5).toString());
  mouseAt(frame, WM_LBUTTONUP, 0, 0);
  pumpMessages();
  EXPECT_EQ(bitmapWords(), before);  // nothing is computed until ReCalc

  // A view near the edge of the plane: the picked point is held at 5.
  picture().setViewDouble(4.5, -4.5, 1);
  mouseAt(frame, WM_RBUTTONDOWN, 600, 0);
  mouseAt(frame, WM_RBUTTONUP, 600, 0);
  EXPECT_EQ(editText(SubPanel1::OX), gmpp::mpf(5.0).toString());
  EXPECT_EQ(editText(SubPanel1::OY), gmpp::mpf(-5.0).toString());
}

// Counts the picked points it is told of.
class PickCounter : public WindowObject {
 public:
  PickCounter() : WindowObject("PickCounter") {
    setClassName("PickCounter");
    registerClass();
  }
  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && wParam == POINT_PICKED && lParam == 0) ++picks;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  int picks = 0;
};

TEST_F(ViewerTest, EveryPressAndMoveWhileHeldSendsOnePick) {
  auto counter = std::make_shared<PickCounter>();
  ASSERT_EQ(counter->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0);
  picture().setNotifyTarget(counter);
  const HWND frame = picture().getHwnd();
  mouseAt(frame, WM_MOUSEMOVE, 5, 5);  // before any button: event 0, nothing picked
  EXPECT_EQ(counter->picks, 0);
  mouseAt(frame, WM_LBUTTONDOWN, 10, 10);
  for (int x : {20, 30, 40}) mouseAt(frame, WM_MOUSEMOVE, x, 10);
  mouseAt(frame, WM_LBUTTONUP, 40, 10);
  mouseAt(frame, WM_MOUSEMOVE, 50, 10);
  EXPECT_EQ(counter->picks, 4);
  // The last pick is the point of the last move while held: column 40 of 640 at zoom 1.
  EXPECT_EQ(picture().clickedX->toString(), gmpp::mpf(-1.75).toString());
  picture().setNotifyTarget(panel().subPanel1);
  DestroyWindow(counter->getHwnd());
}

TEST_F(ViewerTest, ColourStepAndPhaseRecolourTheSameCounts) {
  const Ccanvas countsBefore = panel().engine->getCanvas();
  typeInto(editOf(SubPanel1::COLORSTEP), "3");
  SendMessageW(control(SubPanel1::COLORPHASE), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 49), 0);  // up arrow
  pumpMessages();
  EXPECT_EQ(editText(SubPanel1::COLORPHASE), "1");

  Coloring expected;
  expected.setStep(3);
  expected.setPhase(1);
  expected.paint(countsBefore);
  EXPECT_EQ(bitmapWords(), expected.getPixels());
  EXPECT_EQ(panel().engine->getCanvas().pix, countsBefore.pix) << "recolouring must not recompute";
}

TEST_F(ViewerTest, ColourPhaseIsHeldAtTheLastDistinctPhase) {
  typeInto(editOf(SubPanel1::COLORPHASE), "1536");
  EXPECT_EQ(editText(SubPanel1::COLORPHASE), "1535");
  EXPECT_EQ(panel().coloring->getPhase(), 1535);
}

TEST_F(ViewerTest, NewCanvasSavesThePreviousPictureUntilTheNextColouring) {
  const std::vector<PackedPixel> first = bitmapWords();
  ASSERT_EQ(panel().newCanvas(200, 150), 0);
  EXPECT_EQ(bitmapWords(), std::vector<PackedPixel>(200 * 150, 0));  // black at the new size

  const std::string path = tempPath("viewer_previous.png");
  EXPECT_EQ(panel().savePng(path), 0);
  int w = 0, h = 0;
  EXPECT_EQ(readPng(path, w, h), first);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);

  typeInto(editOf(SubPanel1::COLORSTEP), "10");  // a recolour of the all no-escape grid
  EXPECT_EQ(panel().savePng(path), 0);           // overwrites
  EXPECT_EQ(readPng(path, w, h), std::vector<PackedPixel>(200 * 150, 0));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
}

TEST_F(ViewerTest, SaveWritesPngOnlyForAPngEnding) {
  const std::string png = tempPath("viewer_upper.PNG");
  EXPECT_EQ(panel().savePng(png), 0);
  int w = 0, h = 0;
  EXPECT_EQ(readPng(png, w, h), bitmapWords());

  for (const char* name : {"viewer_photo.jpg", "viewer_noextension"}) {
    const std::string path = tempPath(name);
    std::filesystem::remove(path);
    EXPECT_EQ(panel().savePng(path), -1) << name;
    EXPECT_FALSE(std::filesystem::exists(path)) << name;
  }
}

TEST_F(ViewerTest, WithoutABitmapNothingIsWrittenThroughThePicture) {
  picture().setImageSize(0, 0);
  ASSERT_EQ(picture().getBits(), nullptr);
  typeInto(editOf(SubPanel1::COLORSTEP), "7");  // recolours a 640 × 480 picture with nowhere to go
  EXPECT_EQ(panel().coloring->getStep(), 7);
  EXPECT_EQ(picture().getBits(), nullptr);

  // A smaller bitmap takes only its own words of a larger picture.
  picture().setImageSize(20, 10);
  picture().setPixels(panel().coloring->getPixels());
  EXPECT_EQ(bitmapWords(), std::vector<PackedPixel>(panel().coloring->getPixels().begin(),
                                                    panel().coloring->getPixels().begin() + 200));
}

// An engine whose grid takes any size at once, so that the bitmap is what cannot be made.
class CheapSizeEngine : public Mandelbrot {
 public:
  int setSize(int w, int h) override {
    canvas.width = w;
    canvas.height = h;
    return 0;
  }
};

// An engine whose grid cannot take a new size.
class FullMemoryEngine : public Mandelbrot {
 public:
  int setSize(int, int) override { return -1; }
};

TEST_F(ViewerTest, NewCanvasThatCannotBeMadeLeavesCanvasAndPicture) {
  const std::vector<PackedPixel> picture0 = bitmapWords();
  const Ccanvas counts = panel().engine->getCanvas();

  auto cheap = std::make_shared<CheapSizeEngine>();
  cheap->canvas = counts;
  panel().engine = cheap;
  EXPECT_EQ(panel().newCanvas(40000, 30000), -1);  // a 4.8 GB bitmap is refused
  EXPECT_EQ(cheap->canvas.width, 640);
  EXPECT_EQ(cheap->canvas.height, 480);
  EXPECT_EQ(cheap->canvas.pix, counts.pix);
  EXPECT_EQ(bitmapWords(), picture0);

  auto full = std::make_shared<FullMemoryEngine>();
  full->canvas = counts;
  panel().engine = full;
  EXPECT_EQ(panel().newCanvas(300, 200), -1);
  EXPECT_EQ(full->canvas.pix, counts.pix);
  EXPECT_EQ(picture().getImageWidth(), 640);
  EXPECT_EQ(bitmapWords(), picture0);
}

TEST_F(ViewerTest, ClosingWhileAFieldHoldsATypedValueWritesIntoNoFreedBitmap) {
  const HWND edit = editOf(SubPanel1::COLORSTEP);
  SetFocus(edit);
  SetWindowTextW(edit, toUtf16("5").c_str());
  // The focus leaves the field while the windows go: its commit must not reach a destroyed picture.
  DestroyWindow(window->getHwnd());
  dropQuit();
  EXPECT_EQ(window->getHwnd(), nullptr);
}

}  // namespace
