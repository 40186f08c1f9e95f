// FontMan's record and the fonts made from it.
#include <gtest/gtest.h>

#include "FontMan.h"

namespace {

TEST(FontMan, HeightAndPitchRecord) {
  const FontMan font(12, FIXED_PITCH);
  const LOGFONTW& lf = font.lf;
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  // OR-ing the fields checks in one expectation that every one of them is zero.
  EXPECT_EQ(lf.lfWidth | lf.lfEscapement | lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut | lf.lfOutPrecision | lf.lfClipPrecision | lf.lfQuality, 0);
  EXPECT_EQ(lf.lfFaceName[0], 0);
  // The test expects an empty face name whose unused characters, checked at index 1 and at the
  // last index 31, hold 0xFFFF.
  EXPECT_EQ(lf.lfFaceName[1], 0xFFFF);
  EXPECT_EQ(lf.lfFaceName[31], 0xFFFF);
}

TEST(FontMan, EveryCreateMakesANewFontAndSettersOnlyChangeTheNext) {
  FontMan maker(12, FIXED_PITCH);
  HFONT first = maker.create();
  HFONT second = maker.create();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The setter returns the new height and affects only fonts created afterwards, so first keeps 12
  // while third gets 16.
  EXPECT_EQ(maker.height(16), 16);
  HFONT third = maker.create();
  LOGFONTW made{};
  ASSERT_EQ(GetObjectW(first, sizeof made, &made), static_cast<int>(sizeof made));
  EXPECT_EQ(made.lfHeight, 12);
  ASSERT_EQ(GetObjectW(third, sizeof made, &made), static_cast<int>(sizeof made));
  EXPECT_EQ(made.lfHeight, 16);
  // The test owns every created font and deletes each one.
  for (HFONT f : {first, second, third}) DeleteObject(f);
}

}  // namespace
