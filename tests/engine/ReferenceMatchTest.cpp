// The engine's fast paths against the plain loops, cell for cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ExtendedKernel.h"
#include "Mandelbrot.h"
#include "ReferenceEscape.h"

namespace {

using gmpp::mpf;

struct View {
  const char* name;
  int width, height, maxCount;
  const char *cx, *cy, *zoom;
};

// Small canvases: the reference is slow by design, and the sanitizer build runs these too. Widths 1 to 3
// and odd ones leave the three-lane kernel lanes without a column at the row's end; small maxCounts end
// blocks early; zoom 0 makes c infinite or NaN (0/0 at the centre column and row of an even size); around
// c = 10^6 the first |z|^2 lies just below the escape band, in it (exactly 10^12 at the centre) and above it.
// From 255 columns on, rows around the three-lane kernel's 256-column buffer of real parts and its refills.
const View extendedViews[] = {
    {"default", 64, 48, 4000, "0", "0", "1"},
    {"boundary", 61, 47, 4000, "-0.743643887", "0.131825904", "1e4"},
    {"seahorse", 33, 25, 4000, "-0.7436438870371587", "0.1318259042053119", "1e9"},
    {"period-2 bulb edge", 37, 29, 4000, "-1", "0.25", "40"},
    {"period-2 bulb edge, maxCount 37", 23, 9, 37, "-1.25", "0", "30"},
    {"maxCount 0", 8, 5, 0, "0", "0", "1"},
    {"maxCount 1", 9, 4, 1, "0", "0", "0.3"},
    {"maxCount 2", 9, 4, 2, "0", "0", "0.3"},
    {"width 1", 1, 40, 4000, "-0.75", "0.1", "20"},
    {"width 2", 2, 40, 4000, "-0.75", "0.1", "20"},
    {"width 3", 3, 40, 4000, "-0.75", "0.1", "20"},
    {"one row", 17, 1, 300, "-1.25", "0.02", "3"},
    {"zoom 0, even", 4, 4, 4000, "0", "0", "0"},
    {"zoom 0, odd", 5, 3, 50, "-0.5", "0.5", "0"},
    {"far out", 7, 5, 4000, "1e5", "-1e5", "1e-3"},
    {"escape band", 16, 4, 50, "1e6", "0", "4e-6"},
    {"255 columns", 255, 3, 300, "-0.743643887", "0.131825904", "2e3"},
    {"256 columns", 256, 2, 300, "-0.743643887", "0.131825904", "2e3"},
    {"257 columns", 257, 2, 300, "-0.743643887", "0.131825904", "2e3"},
    {"2049 columns", 2049, 2, 300, "-0.743643887", "0.131825904", "2e3"},
};

const View mpfrViews[] = {
    {"default", 16, 12, 500, "0", "0", "1"},
    {"boundary", 15, 11, 300, "-0.743643887", "0.131825904", "1e4"},
    {"deep", 9, 7, 200, "-0.75", "0.1", "1e30"},
    {"period-2 bulb edge", 11, 9, 300, "-1", "0.25", "40"},
    {"maxCount 0", 4, 3, 0, "0", "0", "1"},
    {"zoom 0", 4, 4, 50, "0", "0", "0"},
};

// Bits in whole limbs and not, one limb and several; at few bits ties and carries come at every step.
const int mpfrPrecisions[] = {768, 97, 65, 64, 53, 2};

// The kernel the engine's rows use, switched for a scope and given back however the scope ends.
class KernelInUse {
 public:
  explicit KernelInUse(ExtendedKernel::Kind kind) : previous(ExtendedKernel::inUse) { ExtendedKernel::inUse = kind; }
  ~KernelInUse() { ExtendedKernel::inUse = previous; }
  KernelInUse(const KernelInUse&) = delete;
  KernelInUse& operator=(const KernelInUse&) = delete;

 private:
  const ExtendedKernel::Kind previous;
};

std::vector<ExtendedKernel::Kind> builtKernels() {
  std::vector<ExtendedKernel::Kind> kernels{ExtendedKernel::Kind::portable};
  if (ExtendedKernel::lanesBuilt()) kernels.push_back(ExtendedKernel::Kind::lanesX87);
  return kernels;
}

const char* nameOf(ExtendedKernel::Kind kernel) {
  return kernel == ExtendedKernel::Kind::portable ? "portable" : "three-lane";
}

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

TEST_F(ReferenceMatchTest, ExtendedPathInBothKernels) {
  for (const View& v : extendedViews) {
    Mandelbrot engine;
    setView(engine, v);
    Ccanvas expected = engine.canvas;
    ReferenceEscape::gridExtended(expected, engine.centerX->toExtended(),
                                  engine.centerY->toExtended(), engine.zoom->toExtended());
    for (ExtendedKernel::Kind kernel : builtKernels()) {
      const KernelInUse inUse(kernel);
      for (int cpus : {1, 3, v.height + 5}) {
        engine.setCpus(cpus);
        engine.setSize(v.width, v.height + 1);  // every cell NO_ESCAPE again
        engine.setSize(v.width, v.height);
        ASSERT_EQ(engine.calcReal(), 0);
        EXPECT_EQ(engine.canvas.pix, expected.pix)
            << v.name << ", " << nameOf(kernel) << " kernel on " << cpus << " threads";
      }
    }
  }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The x87 control word of the calling thread: precision in bits 8 and 9 (2: 53 bits, 3: 64 bits).
std::uint16_t controlWord() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
void setControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }

// The x87 status word: its low six bits are the exception flags.
std::uint16_t statusWord() {
  std::uint16_t word;
  __asm__ volatile("fnstsw %0" : "=m"(word));
  return word;
}

// A thread left at 53-bit precision, or with exceptions unmasked, by whatever ran on it before gets the same
// cells, keeps its control word and finds no flag of the row's infinite or NaN points.
TEST_F(ReferenceMatchTest, ExtendedRowsUnderAnotherControlWord) {
  const std::uint16_t original = controlWord();
  const struct {
    const char* name;
    const View& view;
    std::uint16_t control;
  } cases[] = {
      // deep enough that 53 bits change the orbits
      {"53-bit precision", extendedViews[2], static_cast<std::uint16_t>((original & ~0x0300) | 0x0200)},
      // zoom 0 divides by zero and makes NaN, far out overflows
      {"exceptions unmasked, zoom 0", extendedViews[12], static_cast<std::uint16_t>(original & ~0x000d)},
      {"exceptions unmasked, far out", extendedViews[14], static_cast<std::uint16_t>(original & ~0x000d)},
  };
  for (const auto& c : cases) {
    const View& v = c.view;
    Mandelbrot engine;
    setView(engine, v);
    const long double cx = engine.centerX->toExtended();
    const long double cy = engine.centerY->toExtended();
    const long double zoom = engine.zoom->toExtended();
    Ccanvas expected = engine.canvas;
    ReferenceEscape::gridExtended(expected, cx, cy, zoom);
    for (ExtendedKernel::Kind kernel : builtKernels()) {
      Ccanvas grid = engine.canvas;
      __asm__ volatile("fnclex");
      setControlWord(c.control);
      for (int row = 0; row < v.height; ++row)
        ExtendedKernel::row(kernel, grid.pix[row].data(), row, v.width, v.height, cx, cy, zoom, v.maxCount);
      const std::uint16_t after = controlWord();
      const std::uint16_t flags = statusWord() & 0x003f;
      setControlWord(original);
      EXPECT_EQ(after, c.control) << c.name << ", " << nameOf(kernel);
      EXPECT_EQ(flags, 0) << c.name << ", " << nameOf(kernel);
      EXPECT_EQ(grid.pix, expected.pix) << c.name << ", " << nameOf(kernel);
    }
  }
}
#endif

TEST_F(ReferenceMatchTest, MpfrPath) {
  for (int bits : mpfrPrecisions) {
    gmpp::precisionBits = bits;
    for (const View& v : mpfrViews) {
      Mandelbrot engine;
      setView(engine, v);
      Ccanvas expected = engine.canvas;
      ReferenceEscape::gridMpfr(expected, bits, &engine.centerX->value(), &engine.centerY->value(),
                                &engine.zoom->value());
      for (int cpus : {1, 4}) {
        engine.setCpus(cpus);
        ASSERT_EQ(engine.calcMpfr(), 0);
        EXPECT_EQ(engine.canvas.pix, expected.pix) << v.name << " at " << bits << " bits on " << cpus << " threads";
      }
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
