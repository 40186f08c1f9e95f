// The engine: known escape counts on both paths, the view's setters, the grid's sizes and failures.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <optional>
#include <string>

#include "Mandelbrot.h"
#include "PixelToPlane.h"

namespace {

using gmpp::mpf;

class MandelbrotTest : public ::testing::Test {
 protected:
  void SetUp() override { gmpp::precisionBits = 768; }

  // The count of pixel (col, row) of a 2 x 2 canvas, the view set through the double setters for the
  // extended path and through the number setters for MPFR.
  static int countOf(double cx, double cy, double zoom, int col, int row, int maxCount, bool useMpfr) {
    Mandelbrot engine;
    engine.setSize(2, 2);
    engine.setMaxCount(maxCount);
    engine.setCpus(1);
    if (useMpfr) {
      engine.setCenter(std::make_shared<mpf>(cx), std::make_shared<mpf>(cy));
      engine.setZoom(std::make_shared<mpf>(zoom));
      EXPECT_EQ(engine.calcMpfr(), 0);
    } else {
      engine.setCenterDouble(cx, cy);
      engine.setZoomDouble(zoom);
      EXPECT_EQ(engine.calcReal(), 0);
    }
    return engine.getCanvas().pix[row][col].count;
  }
  // Pixel (1, 1) is the centre itself, so the count of the point c alone.
  static int countAt(double re, int maxCount, bool useMpfr) { return countOf(re, 0, 1, 1, 1, maxCount, useMpfr); }
};

TEST_F(MandelbrotTest, EscapeCountsOfKnownPointsOnBothPaths) {
  const struct {
    double c;
    int maxCount;
    int count;
  } cases[] = {
      {1, 4000, 6},    {1, 7, 6},      {1, 6, NO_ESCAPE},   {2, 4000, 4},  {1e6, 4000, 1},  // |z| equal to the limit
      {1000001, 4000, 0}, {-2, 4000, NO_ESCAPE}, {0, 4000, NO_ESCAPE}, {0.25, 4000, NO_ESCAPE},
      {1, 0, NO_ESCAPE},  {1, -5, NO_ESCAPE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(countAt(c.c, c.maxCount, false), c.count) << "extended, c = " << c.c << ", maxCount " << c.maxCount;
    EXPECT_EQ(countAt(c.c, c.maxCount, true), c.count) << "MPFR, c = " << c.c << ", maxCount " << c.maxCount;
  }
}

TEST_F(MandelbrotTest, PixelToPlane) {
  const PlanePoint right = pixelToPlane(480, 240, 640, 480, 0, 0, 1);
  EXPECT_EQ(right.x, 1.0L);
  EXPECT_EQ(right.y, 0.0L);
  const PlanePoint topLeft = pixelToPlane(0, 0, 640, 480, 0, 0, 1);
  EXPECT_EQ(topLeft.x, -2.0L);
  EXPECT_EQ(topLeft.y, -1.5L);  // the imaginary part grows downwards
  // An odd width puts no column on the centre; both axes share the divisor zoom * width.
  const PlanePoint odd = pixelToPlane(320, 1, 641, 3, 0.5L, 0.25L, 2);
  EXPECT_NEAR(static_cast<double>(odd.x), 0.5 - 0.5 * 4 / (2.0 * 641), 1e-15);
  EXPECT_NEAR(static_cast<double>(odd.y), 0.25 - 0.5 * 4 / (2.0 * 641), 1e-15);

  // The picture's form in gmpp numbers: the same points, and nothing where zoom * width is 0.
  const std::optional<MpfPlanePoint> picked = pixelToPlane(0, 0, 640, 480, mpf(0), mpf(0), mpf(1));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->x->compare(mpf(-2)), 0);
  EXPECT_EQ(picked->y->compare(mpf(-1.5)), 0);
  const std::optional<MpfPlanePoint> oddPicked = pixelToPlane(320, 1, 641, 3, mpf(0.5), mpf(0.25), mpf(2));
  ASSERT_TRUE(oddPicked);
  EXPECT_EQ(oddPicked->x->compare(*(mpf(0.5) - *(mpf(1) / mpf(641)))), 0);
  EXPECT_FALSE(pixelToPlane(0, 0, 640, 480, mpf(0), mpf(0), mpf(0)));
  EXPECT_FALSE(pixelToPlane(0, 0, 0, 480, mpf(0), mpf(0), mpf(1)));
}

TEST_F(MandelbrotTest, StartsWithAnUnallocatedSquareGridAndTheDefaultView) {
  Mandelbrot engine;
  EXPECT_EQ(engine.getWidth(), 640);
  EXPECT_EQ(engine.getHeight(), 640);
  EXPECT_TRUE(engine.canvas.pix.empty());
  EXPECT_EQ(engine.canvas.maxCount, 4000);
  EXPECT_EQ(engine.zoom->toString(), "1.e+0");
  EXPECT_EQ(engine.centerX->toString(), "0.e-1");
  EXPECT_EQ(engine.rounding, MPFR_RNDN);
  EXPECT_GE(engine.getTotalCpus(), 1);
  engine.setCpus(1);
  EXPECT_EQ(engine.getTotalCpus(), Mandelbrot().getTotalCpus());
}

TEST_F(MandelbrotTest, TheViewSettersChooseThePointsComputed) {
  // Pixel (0, 0) is the centre less 2 / zoom on both axes.
  const struct {
    double cx, cy, zoom;
    int count;
  } cases[] = {
      {0, 0, 1, 4},          // c = -2 - 2i
      {0, 0, 2, 6},          // c = -1 - i
      {0, 1, 2, NO_ESCAPE},  // c = -1, a cycle of two
      {1, 0, 2, NO_ESCAPE},  // c = -i, which falls into a cycle
      {3, 2, 1, 6},          // c = 1
  };
  for (const auto& c : cases) {
    for (const bool useMpfr : {false, true}) {
      EXPECT_EQ(countOf(c.cx, c.cy, c.zoom, 0, 0, 100, useMpfr), c.count)
          << (useMpfr ? "MPFR" : "extended") << ", centre " << c.cx << " + " << c.cy << "i, zoom " << c.zoom;
    }
  }
}

TEST_F(MandelbrotTest, SetSize) {
  Mandelbrot engine;
  ASSERT_EQ(engine.setSize(4, 3), 0);
  ASSERT_EQ(engine.canvas.pix.size(), 3u);
  EXPECT_EQ(engine.canvas.pix[2].size(), 4u);
  EXPECT_EQ(engine.canvas.pix[2][3].count, NO_ESCAPE);
  engine.setCpus(1);
  engine.calcReal();
  const auto counts = engine.canvas.pix;
  ASSERT_NE(counts[0][0].count, NO_ESCAPE);

  for (const auto& bad : {std::pair{0, 480}, std::pair{640, -1}, std::pair{-3, -3}}) {
    EXPECT_EQ(engine.setSize(bad.first, bad.second), -1);
    EXPECT_EQ(engine.getWidth(), 4);
    EXPECT_EQ(engine.getHeight(), 3);
    EXPECT_EQ(engine.canvas.pix, counts);
  }
  EXPECT_EQ(engine.setSize(4, 3), 0);  // the same size keeps every count
  EXPECT_EQ(engine.canvas.pix, counts);
  EXPECT_EQ(engine.setSize(3, 4), 0);  // another size clears every cell
  for (const auto& row : engine.canvas.pix)
    for (const Cpix& cell : row) EXPECT_EQ(cell.count, NO_ESCAPE);
}

TEST_F(MandelbrotTest, GridTooLargeToAllocateLeavesTheOldOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a failed allocation";
#else
  Mandelbrot engine;
  ASSERT_EQ(engine.setSize(5, 2), 0);
  engine.canvas.pix[1][4].count = 17;
  // A one-cell-wide grid of INT_MAX rows needs tens of gigabytes for its row table alone.
  EXPECT_EQ(engine.setSize(1, INT_MAX), -1);
  EXPECT_EQ(engine.getWidth(), 5);
  EXPECT_EQ(engine.getHeight(), 2);
  ASSERT_EQ(engine.canvas.pix.size(), 2u);
  EXPECT_EQ(engine.canvas.pix[1][4].count, 17);
#endif
}

TEST_F(MandelbrotTest, SizeTakenWithAStepBesideItIsKeptOnlyWhenThatStepSucceeds) {
  Mandelbrot engine;
  ASSERT_EQ(engine.setSize(5, 2), 0);
  engine.canvas.pix[1][4].count = 17;
  const auto counts = engine.canvas.pix;
  int calls = 0;
  // The step beside sees the new grid already made; refusing it puts the old grid and size back.
  EXPECT_EQ(engine.setSizeWith(3, 4, [&] {
    ++calls;
    EXPECT_EQ(engine.canvas.pix.size(), 4u);
    EXPECT_EQ(engine.canvas.pix[3].size(), 3u);
    return false;
  }), -1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine.getWidth(), 5);
  EXPECT_EQ(engine.getHeight(), 2);
  EXPECT_EQ(engine.canvas.pix, counts);
  EXPECT_EQ(engine.setSizeWith(5, 2, [] { return false; }), -1);  // the same size: the cells stay either way
  EXPECT_EQ(engine.canvas.pix, counts);
  // A step beside that throws for want of memory is a refusal too.
  EXPECT_EQ(engine.setSizeWith(7, 7, []() -> bool { throw std::bad_alloc(); }), -1);
  EXPECT_EQ(engine.canvas.pix, counts);
  EXPECT_EQ(engine.setSizeWith(0, 2, [&] { return ++calls, true; }), -1);
  EXPECT_EQ(calls, 1) << "a side below 1 is refused before anything is made";

  EXPECT_EQ(engine.setSizeWith(3, 4, [] { return true; }), 0);
  EXPECT_EQ(engine.getWidth(), 3);
  EXPECT_EQ(engine.getHeight(), 4);
  ASSERT_EQ(engine.canvas.pix.size(), 4u);
  EXPECT_EQ(engine.canvas.pix[3][2].count, NO_ESCAPE);
}

TEST_F(MandelbrotTest, ASmallerGridGivesTheLargerOnesMemoryBack) {
  Mandelbrot engine;
  ASSERT_EQ(engine.setSize(300, 200), 0);
  ASSERT_EQ(engine.setSize(30, 20), 0);
  EXPECT_EQ(engine.canvas.pix.capacity(), 20u);
  for (const auto& row : engine.canvas.pix) EXPECT_EQ(row.capacity(), 30u);
}

TEST_F(MandelbrotTest, CanvasResizeBelowOneGivesAnEmptyGrid) {
  Ccanvas grid;
  grid.width = 3;
  grid.height = 0;
  grid.resize();
  EXPECT_TRUE(grid.pix.empty());
  grid.width = -1;
  grid.height = 2;
  grid.resize();
  ASSERT_EQ(grid.pix.size(), 2u);
  EXPECT_TRUE(grid.pix[1].empty());
}

TEST_F(MandelbrotTest, ThreadCountBelowOneComputesAsOne) {
  Mandelbrot engine;
  engine.setSize(12, 9);
  engine.setCpus(1);
  engine.calcReal();
  const auto expected = engine.canvas.pix;
  engine.calcMpfr();
  const auto expectedMpfr = engine.canvas.pix;
  for (int cpus : {0, -4}) {
    engine.setSize(9, 12);
    engine.setSize(12, 9);
    engine.setCpus(cpus);
    EXPECT_EQ(engine.calcReal(), 0);
    EXPECT_EQ(engine.canvas.pix, expected) << cpus;
    engine.setSize(9, 12);
    engine.setSize(12, 9);
    EXPECT_EQ(engine.calcMpfr(), 0);
    EXPECT_EQ(engine.canvas.pix, expectedMpfr) << cpus;
  }
}

TEST_F(MandelbrotTest, ExtendedPathCannotResolveADeepZoom) {
  // Offsets of about 1e-32 vanish against a centre held in 64 bits: every pixel is the same point.
  Mandelbrot engine;
  engine.setSize(8, 6);
  engine.setCenterDouble(-0.75, 0.1);
  engine.setZoomDouble(1e30);
  engine.calcReal();
  for (const auto& row : engine.canvas.pix)
    for (const Cpix& cell : row) EXPECT_EQ(cell.count, engine.canvas.pix[0][0].count);
}

TEST_F(MandelbrotTest, ARowOutsideTheGridStopsTheProgram) {
  Mandelbrot engine;
  engine.setSize(4, 2);
  EXPECT_DEATH(engine.calcRowReal(engine.canvas, 2, 0, 0, 1), "row 2");
  engine.canvas.width = 5;  // rows shorter than the width
  EXPECT_DEATH(engine.calcRowReal(engine.canvas, 0, 0, 0, 1), "row 0");
}

}  // namespace
