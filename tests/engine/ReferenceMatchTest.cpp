// The engine's fast paths against the plain loops, cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "Mandelbrot.h"
#include "ReferenceEscape.h"

namespace {

using gmpp::mpf;

struct View {
  const char* name;
  int width, height, maxCount;
  const char *cx, *cy, *zoom;
};

// Small canvases: the reference is slow by design, and the sanitizer build runs these too.
const View extendedViews[] = {
    {"default", 64, 48, 4000, "0", "0", "1"},
    {"boundary", 61, 47, 4000, "-0.743643887", "0.131825904", "1e4"},
    {"seahorse", 33, 25, 4000, "-0.7436438870371587", "0.1318259042053119", "1e9"},
    {"maxCount 0", 8, 5, 0, "0", "0", "1"},
    {"one row", 17, 1, 300, "-1.25", "0.02", "3"},
};

const View mpfrViews[] = {
    {"default", 16, 12, 500, "0", "0", "1"},
    {"boundary", 15, 11, 300, "-0.743643887", "0.131825904", "1e4"},
    {"deep", 9, 7, 200, "-0.75", "0.1", "1e30"},
    {"maxCount 0", 4, 3, 0, "0", "0", "1"},
};

class ReferenceMatchTest : public ::testing::Test {
 protected:
  void SetUp() override { gmpp::precisionBits = 768; }

  static void setView(Mandelbrot& engine, const View& v) {
    ASSERT_EQ(engine.setSize(v.width, v.height), 0);
    engine.setMaxCount(v.maxCount);
    engine.setCenter(std::make_shared<mpf>(std::string(v.cx)), std::make_shared<mpf>(std::string(v.cy)));
    engine.setZoom(std::make_shared<mpf>(std::string(v.zoom)));
  }
};

TEST_F(ReferenceMatchTest, ExtendedPath) {
  for (const View& v : extendedViews) {
    Mandelbrot engine;
    setView(engine, v);
    Ccanvas expected = engine.canvas;
    ReferenceEscape::gridExtended(expected, engine.centerX->toExtended(),
                                  engine.centerY->toExtended(), engine.zoom->toExtended());
    for (int cpus : {1, 3, v.height + 5}) {
      engine.setCpus(cpus);
      ASSERT_EQ(engine.calcReal(), 0);
      EXPECT_EQ(engine.canvas.pix, expected.pix) << v.name << " on " << cpus << " threads";
    }
  }
}

TEST_F(ReferenceMatchTest, MpfrPath) {
  for (const View& v : mpfrViews) {
    Mandelbrot engine;
    setView(engine, v);
    Ccanvas expected = engine.canvas;
    ReferenceEscape::gridMpfr(expected, 768, &engine.centerX->value(), &engine.centerY->value(),
                              &engine.zoom->value());
    for (int cpus : {1, 4}) {
      engine.setCpus(cpus);
      ASSERT_EQ(engine.calcMpfr(), 0);
      EXPECT_EQ(engine.canvas.pix, expected.pix) << v.name << " on " << cpus << " threads";
    }
  }
}

// Low precisions round the limit 10^6 itself and put its rounding boundary off 10^12:
// 2 bits round it to 2^20, at 14 bits its last bit is odd, from 28 bits 10^12 is exact.
TEST_F(ReferenceMatchTest, MpfrPathAtLowPrecisions) {
  const View v{"boundary", 13, 9, 200, "-0.743643887", "0.131825904", "1e2"};
  for (int bits : {2, 3, 13, 14, 15, 27, 28, 53}) {
    gmpp::precisionBits = bits;
    Mandelbrot engine;
    setView(engine, v);
    engine.setCpus(2);
    Ccanvas expected = engine.canvas;
    ReferenceEscape::gridMpfr(expected, bits, &engine.centerX->value(), &engine.centerY->value(),
                              &engine.zoom->value());
    ASSERT_EQ(engine.calcMpfr(), 0);
    EXPECT_EQ(engine.canvas.pix, expected.pix) << bits << " bits";
  }
}

TEST_F(ReferenceMatchTest, PrecisionBelowTwoComputesAtTwo) {
  const View v{"default", 10, 8, 100, "0", "0", "1"};
  Mandelbrot engine;
  setView(engine, v);
  Ccanvas expected = engine.canvas;
  ReferenceEscape::gridMpfr(expected, 2, &engine.centerX->value(), &engine.centerY->value(), &engine.zoom->value());
  for (int bits : {1, 0, -1}) {
    gmpp::precisionBits = bits;
    ASSERT_EQ(engine.calcMpfr(), 0);
    EXPECT_EQ(engine.canvas.pix, expected.pix) << bits << " bits";
  }
}

}  // namespace
