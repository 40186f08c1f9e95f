// The colouring: the hue wheel, step and phase, the paint's layout and the pixel array's room.
#include <gtest/gtest.h>

#include <climits>

#include "Coloring.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb channels(PackedPixel p) { return {static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)}; }

TEST(ColoringTest, HueWheel) {
  const struct {
    int h, s, v;
    Rgb rgb;
  } cases[] = {
      {0, 255, 255, {255, 0, 0}},       {1, 255, 255, {255, 1, 0}},     {128, 255, 255, {255, 128, 0}},
      {250, 255, 255, {255, 249, 0}},   {255, 255, 255, {255, 254, 0}}, {256, 255, 255, {255, 255, 0}},
      {384, 255, 255, {128, 255, 0}},   {511, 255, 255, {1, 255, 0}},   {512, 255, 255, {0, 255, 0}},
      {768, 255, 255, {0, 255, 255}},   {1024, 255, 255, {0, 0, 255}},  {1280, 255, 255, {255, 0, 255}},
      {1535, 255, 255, {255, 0, 1}},    {1536, 255, 255, {255, 0, 0}},  {1546, 255, 255, {255, 10, 0}},
      {2500, 255, 255, {0, 60, 255}},   {0, 128, 200, {200, 100, 100}}, {300, 128, 200, {183, 200, 100}},
      {0, 0, 200, {200, 200, 200}},     {977, 0, 200, {200, 200, 200}},
      {-1, 255, 255, {255, 0, 1}},      {-1536, 255, 255, {255, 0, 0}},  // a negative hue runs the wheel backwards
  };
  const Coloring coloring;
  for (const auto& c : cases) {
    const Rgb got = channels(coloring.hsvToRgb(c.h, c.s, c.v));
    EXPECT_TRUE(got.r == c.rgb.r && got.g == c.rgb.g && got.b == c.rgb.b)
        << "h " << c.h << " s " << c.s << " v " << c.v << ": " << got.r << "," << got.g << "," << got.b;
  }
  EXPECT_EQ(Coloring::rgb(0x12, 0x34, 0x56), 0x123456u);
}

Ccanvas canvasOf(int width, int height, int count) {
  Ccanvas c;
  c.width = width;
  c.height = height;
  c.resize();
  for (auto& row : c.pix)
    for (Cpix& cell : row) cell.count = count;
  return c;
}

TEST(ColoringTest, PaintLaysOutRowsFromTheTop) {
  Coloring coloring;
  EXPECT_TRUE(coloring.getPixels().empty());
  EXPECT_EQ(coloring.width, 0);
  EXPECT_EQ(coloring.height, 0);
  EXPECT_EQ(coloring.getStep(), 10);
  EXPECT_EQ(coloring.getPhase(), 0);

  Ccanvas c = canvasOf(3, 2, NO_ESCAPE);
  c.pix[0][0].count = 0;   // red
  c.pix[1][2].count = 25;  // hue 250
  EXPECT_EQ(coloring.paint(c), 0);
  EXPECT_EQ(coloring.getPixels(), (std::vector<PackedPixel>{0xFF0000, 0, 0, 0, 0, 0xFFF900}));
  EXPECT_EQ(coloring.width, 3);
  EXPECT_EQ(coloring.height, 2);
}

TEST(ColoringTest, StepAndPhase) {
  Coloring coloring;
  const Ccanvas c = canvasOf(1, 1, 3);
  coloring.setStep(512);
  coloring.setPhase(1535 - 3 * 512);  // hue 1535
  coloring.paint(c);
  EXPECT_EQ(coloring.getPixels()[0], 0xFF0001u);
  coloring.setPhase(coloring.getPhase() + 1536);  // a full turn later, the same colour
  coloring.paint(c);
  EXPECT_EQ(coloring.getPixels()[0], 0xFF0001u);
  // The largest hue the control strip allows (counts below 100000, step 1500, phase 1535) stays in range.
  const Ccanvas big = canvasOf(1, 1, 99999);
  coloring.setStep(1500);
  coloring.setPhase(1535);
  coloring.paint(big);
  // Hue 150000035 is 419 on the wheel: sector 1 at f = 163, red (65280 - 163 * 255) * 255 / 65280 rounded.
  EXPECT_EQ(coloring.getPixels()[0], 0x5DFF00u);
}

TEST(ColoringTest, PixelsFollowEachPaintsSize) {
  Coloring coloring;
  coloring.paint(canvasOf(4, 4, 0));
  EXPECT_EQ(coloring.getPixels().size(), 16u);
  coloring.paint(canvasOf(1, 1, NO_ESCAPE));
  EXPECT_EQ(coloring.getPixels(), std::vector<PackedPixel>{0});
  coloring.paint(canvasOf(5, 3, 0));
  EXPECT_EQ(coloring.getPixels().size(), 15u);
  EXPECT_EQ(coloring.width, 5);
  EXPECT_EQ(coloring.height, 3);
}

TEST(ColoringTest, ReservedRoomServesThePaintOfThatSizeAndKeepsThePictureUntilThen) {
  Coloring coloring;
  coloring.paint(canvasOf(3, 2, 0));
  const std::vector<PackedPixel> before = coloring.getPixels();
  ASSERT_EQ(coloring.reserve(40, 30), 0);
  EXPECT_EQ(coloring.getPixels(), before);  // File > Save still writes the last picture
  EXPECT_EQ(coloring.width, 3);
  EXPECT_GE(coloring.getPixels().capacity(), 1200u);
  const PackedPixel* room = coloring.getPixels().data();
  const Ccanvas c = canvasOf(40, 30, 0);
  for (int i = 0; i < 2; ++i) {  // a ReCalc and a recolour of the reserved size allocate nothing
    coloring.paint(c);
    EXPECT_EQ(coloring.getPixels().data(), room);
    EXPECT_EQ(coloring.getPixels().size(), 1200u);
  }
}

TEST(ColoringTest, ASmallerPictureGivesTheLargerOnesMemoryBack) {
  Coloring coloring;
  coloring.paint(canvasOf(40, 30, 0));
  ASSERT_EQ(coloring.reserve(4, 3), 0);  // the larger picture is kept until the next paint
  EXPECT_EQ(coloring.getPixels().size(), 1200u);
  coloring.paint(canvasOf(4, 3, 0));
  EXPECT_EQ(coloring.getPixels().capacity(), 12u);
  EXPECT_EQ(coloring.getPixels(), std::vector<PackedPixel>(12, 0xFF0000));

  // Room reserved for a size that was then refused goes back to what the picture needs.
  ASSERT_EQ(coloring.reserve(400, 300), 0);
  ASSERT_EQ(coloring.reserve(4, 3), 0);
  EXPECT_EQ(coloring.getPixels().capacity(), 12u);
  EXPECT_EQ(coloring.getPixels(), std::vector<PackedPixel>(12, 0xFF0000));
}

TEST(ColoringTest, RoomThatCannotBeHadIsRefusedAndLeavesThePicture) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a failed allocation";
#else
  Coloring coloring;
  coloring.paint(canvasOf(4, 3, 0));
  // 2^62 words are more than any array may hold; 4 TiB is more than the machine gives.
  for (const int side : {INT_MAX, 1 << 20}) {
    EXPECT_EQ(coloring.reserve(side, side), -1) << side;
    EXPECT_EQ(coloring.getPixels(), std::vector<PackedPixel>(12, 0xFF0000));
    EXPECT_EQ(coloring.getPixels().capacity(), 12u);
  }
#endif
}

TEST(ColoringTest, AGridShorterThanItsSizeStopsTheProgram) {
  Ccanvas c = canvasOf(4, 3, 0);
  c.pix.pop_back();
  Coloring coloring;
  EXPECT_DEATH(coloring.paint(c), "row 2");
}

}  // namespace
