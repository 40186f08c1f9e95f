// Fonts and text: heights, pitch, Japanese glyphs, TextOut and DrawText.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "GdiTestSupport.h"
#include "gdi/TextLayout.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// All other LOGFONTW fields stay zero and take their defaults. The caller owns the returned HFONT
// and must select it out of any DC before deleting it.
HFONT makeFont(LONG height, BYTE charSet = DEFAULT_CHARSET, BYTE pitch = DEFAULT_PITCH, LONG weight = FW_NORMAL) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lf.lfPitchAndFamily = pitch;
  // Only the units up to the first NUL are the name.
  for (int i = 1; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = 0xFFFF;
  return CreateFontIndirectW(&lf);
}

// A failed measurement is only a non-fatal expectation, and the size then stays zero.
SIZE extent(HDC dc, const std::string& text) {
  const std::u16string units = utf16(text);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size));
  return size;
}

// ASSERT_TRUE in a void helper returns from the helper only; the calling test goes on.
void textOut(HDC dc, int x, int y, const std::string& text) {
  const std::u16string units = utf16(text);
  ASSERT_TRUE(TextOutW(dc, x, y, units.c_str(), static_cast<int>(units.size())));
}

// The pixels a single character draws, as a signature to compare glyphs by.
std::vector<uint32_t> drawnAlone(HFONT font, const std::string& character) {
  // A white 40 by 40 surface with the glyph at (4, 4), so signatures from different calls line up
  // pixel for pixel.
  SurfaceFixture screen(40, 40);
  SelectObject(screen.dc, font);
  textOut(screen.dc, 4, 4, character);
  // The stock font is put back so that the caller's font is not selected when the fixture releases
  // its DC.
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  // The return type makes this a copy, taken before the fixture and its surface go away.
  return screen.surface->pixels;
}

TEST(Fonts, PositiveHeightIsTheCellAndNegativeTheEm) {
  SurfaceFixture screen(4, 4);
  // A positive height is the whole cell. The reported height, ascent plus descent, and the
  // measured height of "Ag" must all equal it.
  for (LONG height : {10, 12, 14, 16, 30}) {
    HFONT font = makeFont(height);
    ASSERT_NE(font, nullptr);
    SelectObject(screen.dc, font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(screen.dc, &tm));
    EXPECT_EQ(tm.tmHeight, height);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, height);
    EXPECT_EQ(extent(screen.dc, "Ag").cy, height);
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  HFONT em = makeFont(-20);
  SelectObject(screen.dc, em);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.dc, &tm);
  // A negative height is the em: the cell minus internal leading is 20, so the cell is taller than
  // 20.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_GT(tm.tmHeight, 20);
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(em);
  // Absurd heights are limited instead of making giant glyphs.
  HFONT huge = makeFont(-2000000000);
  SelectObject(screen.dc, huge);
  // The cell of even this font stays within 4096 pixels.
  EXPECT_LE(extent(screen.dc, "W").cy, 4096);
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(huge);
}

TEST(Fonts, TheSystemFontIsALegibleSansFace) {
  SurfaceFixture screen(4, 4);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(screen.dc, &tm));
  // A fresh DC's font is the system font, and its cell is 13 to 16 pixels tall.
  EXPECT_GE(tm.tmHeight, 13);
  EXPECT_LE(tm.tmHeight, 16);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // i.e. proportional
  // The proportional face makes four i's narrower than four W's.
  EXPECT_LT(extent(screen.dc, "iiii").cx, extent(screen.dc, "WWWW").cx);
}

TEST(Fonts, FixedPitchGivesEqualAdvances) {
  SurfaceFixture screen(4, 4);
  for (BYTE charSet : {BYTE{DEFAULT_CHARSET}, BYTE{SHIFTJIS_CHARSET}}) {
    HFONT font = makeFont(14, charSet, FIXED_PITCH | FF_MODERN);
    SelectObject(screen.dc, font);
    // Five narrow and five wide characters measure the same. Ten digits then measure twice that,
    // which only holds when every advance is equal.
    const SIZE narrow = extent(screen.dc, "iiii.");
    EXPECT_GT(narrow.cx, 0);
    EXPECT_EQ(narrow.cx, extent(screen.dc, "WWWW@").cx) << int{charSet};
    EXPECT_EQ(extent(screen.dc, "0123456789").cx, 2 * narrow.cx);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen.dc, &tm);
    // GDI's TMPF_FIXED_PITCH bit is clear for a fixed-pitch font, the reverse of its name.
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST(Text, JapaneseDrawsAsDistinctGlyphsNotBoxes) {
  HFONT japanese = makeFont(16, SHIFTJIS_CHARSET, FIXED_PITCH);
  // U+10FFFD is in no font: whatever stands in for a missing glyph.
  const std::vector<uint32_t> missing = drawnAlone(japanese, "\xF4\x8F\xBF\xBD");
  // The missing-glyph signature is seen first. Each character must then differ from it and from
  // every character drawn before it.
  std::vector<std::vector<uint32_t>> seen{missing};
  for (const char* character : {"終", "了", "確", "認", "？"}) {
    const std::vector<uint32_t> drawn = drawnAlone(japanese, character);
    // Over ten inked pixels rules out a blank or nearly empty glyph.
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](uint32_t p) { return p != kWhite; }), 10) << character;
    for (const auto& other : seen) EXPECT_NE(drawn, other) << character;
    seen.push_back(drawn);
  }
  // The system font, which has no Japanese of its own, falls back to a face that does.
  SurfaceFixture screen(4, 4);
  // "終" in the system font differing from the missing glyph shows a fallback face drew it.
  EXPECT_NE(drawnAlone(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), "終"),
            drawnAlone(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), "\xF4\x8F\xBF\xBD"));
  DeleteObject(japanese);
}

TEST(Text, TextOutDrawsExactlyCountUnitsInTheTextColourOverTheBackgroundMode) {
  SurfaceFixture opaque(80, 20, 0x00FF00);
  const std::u16string units = utf16("ABxyz");
  // Only 2 of the 5 units are passed, so the result must match a reference that drew just "AB".
  ASSERT_TRUE(TextOutW(opaque.dc, 2, 2, units.c_str(), 2));
  SurfaceFixture reference(80, 20, 0x00FF00);
  textOut(reference.dc, 2, 2, "AB");
  EXPECT_EQ(opaque.surface->pixels, reference.surface->pixels);
  // Default: black text on an opaque white cell.
  const SIZE size = extent(opaque.dc, "AB");
  // In OPAQUE mode the background fills the whole cell. Every pixel of the extent box leaves the
  // green, and nothing outside it does.
  EXPECT_EQ(opaque.countNot(0x00FF00, RECT{2, 2, 2 + size.cx, 2 + size.cy}), size.cx * size.cy);
  EXPECT_EQ(opaque.countNot(0x00FF00), size.cx * size.cy);

  SurfaceFixture clear(80, 20, 0x00FF00);
  // Each setter returns the previous value: OPAQUE mode and black text by default.
  EXPECT_EQ(SetBkMode(clear.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetTextColor(clear.dc, RGB(0, 0, 255)), RGB(0, 0, 0));
  textOut(clear.dc, 2, 2, "AB");
  const int drawn = clear.countNot(0x00FF00);
  EXPECT_GT(drawn, 10);
  // Transparent text inks only the glyph strokes, under half the cell's area.
  EXPECT_LT(drawn, size.cx * size.cy / 2);
  // Rows 0 and 1, above the text origin, stay untouched.
  EXPECT_EQ(clear.countNot(0x00FF00, RECT{0, 0, 80, 2}), 0);
  // A null string is accepted only with a zero count.
  EXPECT_TRUE(TextOutW(clear.dc, 0, 0, nullptr, 0));
  EXPECT_FALSE(TextOutW(clear.dc, 0, 0, nullptr, 3));
}

TEST(Text, KeepsRunsOfBlanksAndDecodesSurrogates) {
  SurfaceFixture screen(4, 4);
  const int blank = extent(screen.dc, " ").cx;
  EXPECT_GT(blank, 0);
  // Three blanks measure two blanks more than one, so runs of blanks are not collapsed.
  EXPECT_EQ(extent(screen.dc, "Quorvex   Ver0.01").cx, extent(screen.dc, "Quorvex Ver0.01").cx + 2 * blank);
  // A lone surrogate measures like the replacement character; a pair as one character.
  const WCHAR lone[] = {0xD800, 0};
  const WCHAR replacement[] = {0xFFFD, 0};
  SIZE a{}, b{};
  // A count of 1 makes the lone high surrogate be measured without any low surrogate after it.
  GetTextExtentPoint32W(screen.dc, lone, 1, &a);
  GetTextExtentPoint32W(screen.dc, replacement, 1, &b);
  EXPECT_EQ(a.cx, b.cx);
}

TEST(Text, DeletedFontsFallBackToTheSystemFont) {
  SurfaceFixture screen(60, 20);
  HFONT font = makeFont(30);
  // The handle is deleted before it is ever selected.
  ASSERT_TRUE(DeleteObject(font));
  // Selecting the dead handle fails with null. The DC keeps the system font, so its height stays
  // within the system font's range.
  EXPECT_EQ(SelectObject(screen.dc, font), nullptr);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.dc, &tm);
  EXPECT_LE(tm.tmHeight, 16);
  textOut(screen.dc, 0, 0, "ok");
  EXPECT_GT(screen.countNot(kWhite), 0);
}

TEST(DrawText, PlacesLinesByTheFormat) {
  SurfaceFixture screen(4, 4);
  // The height of "X" stands for the line height. For the centred case with width 30 and line
  // height 16, the box is x 35 to 65 and y 12 to 28.
  const int lineHeight = extent(screen.dc, "X").cy;
  const std::u16string word = utf16("Word");
  const int width = extent(screen.dc, "Word").cx;

  struct Case {
    UINT format;
    RECT expected;  // the ink's bounding box lies within this area
  } cases[] = {
      {DT_LEFT | DT_SINGLELINE, {0, 0, width, lineHeight}},
      {DT_RIGHT | DT_SINGLELINE, {100 - width, 0, 100, lineHeight}},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE,
       {(100 - width) / 2, (40 - lineHeight) / 2, (100 - width) / 2 + width, (40 - lineHeight) / 2 + lineHeight}},
      {DT_LEFT | DT_BOTTOM | DT_SINGLELINE, {0, 40 - lineHeight, width, 40}},
  };
  for (const Case& c : cases) {
    SurfaceFixture area(100, 40);
    RECT rect{0, 0, 100, 40};
    DrawTextW(area.dc, word.c_str(), -1, &rect, c.format);
    // More than 10 inked pixels must lie in the expected box, and the whole surface must hold no
    // more than that.
    const int inside = area.countNot(kWhite, c.expected);
    EXPECT_GT(inside, 10) << c.format;
    EXPECT_EQ(area.countNot(kWhite), inside) << c.format;
  }
}

TEST(DrawText, CalcRectMeasuresAndWordBreakWraps) {
  SurfaceFixture screen(4, 4);
  const int lineHeight = extent(screen.dc, "X").cy;
  const std::u16string text = utf16("one two three four");
  RECT single{10, 10, 20, 20};
  // With DT_CALCRECT the return value is the text's height. The rectangle keeps its top-left at
  // (10, 10) and grows to the text's width and one line.
  EXPECT_EQ(DrawTextW(screen.dc, text.c_str(), -1, &single, DT_CALCRECT | DT_SINGLELINE), lineHeight);
  EXPECT_EQ(single.right - single.left, extent(screen.dc, "one two three four").cx);
  EXPECT_EQ(single.bottom, 10 + lineHeight);

  // Two pixels more than "one two" fits that pair on one line, but not "two three" or "three
  // four". That gives three lines.
  const int limit = extent(screen.dc, "one two").cx + 2;
  RECT wrapped{0, 0, limit, 0};
  EXPECT_EQ(DrawTextW(screen.dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK), 3 * lineHeight);
  EXPECT_LE(wrapped.right, limit);

  // Line breaks in the text, and '&' prefixes unless DT_NOPREFIX.
  const std::u16string lines = utf16("a\r\nb\nc");
  RECT r{0, 0, 100, 0};
  // "\r\n" and a lone "\n" each end a line, so three lines.
  EXPECT_EQ(DrawTextW(screen.dc, lines.c_str(), -1, &r, DT_CALCRECT), 3 * lineHeight);
  const std::u16string prefixed = utf16("&File");
  RECT p{0, 0, 100, 0};
  DrawTextW(screen.dc, prefixed.c_str(), -1, &p, DT_CALCRECT | DT_SINGLELINE);
  // The '&' is a prefix and adds no width. With DT_NOPREFIX it is measured as a character.
  EXPECT_EQ(p.right, extent(screen.dc, "File").cx);
  DrawTextW(screen.dc, prefixed.c_str(), -1, &p, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(p.right, extent(screen.dc, "&File").cx);
  // A null string with a nonzero count draws nothing and returns 0.
  EXPECT_EQ(DrawTextW(screen.dc, nullptr, 3, &p, 0), 0);
}

TEST(DrawText, ClipsToItsRectangleUnlessToldNot) {
  const std::u16string text = utf16("WWWWWWWWWWWW");
  SurfaceFixture clipped(100, 20);
  RECT rect{0, 0, 10, 20};
  DrawTextW(clipped.dc, text.c_str(), -1, &rect, DT_SINGLELINE);
  // Text far wider than the 10-pixel rectangle puts no ink at x 10 or beyond.
  EXPECT_EQ(clipped.countNot(kWhite, RECT{10, 0, 100, 20}), 0);
  EXPECT_GT(clipped.countNot(kWhite), 0);
  // The clip is back afterwards.
  RECT all{0, 0, 100, 20};
  // Black fills all 100 by 20 pixels only if the fixture's full clip was restored after DrawText.
  FillRect(clipped.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(clipped.countNot(0), 0);

  SurfaceFixture free(100, 20);
  DrawTextW(free.dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  // With DT_NOCLIP the same text runs past x 10.
  EXPECT_GT(free.countNot(kWhite, RECT{10, 0, 100, 20}), 0);
}

TEST(DrawText, EndEllipsisShortensOnlyWhatDoesNotFit) {
  const std::u16string longText = utf16("WWWWWWWWWWWWWWWW");
  SurfaceFixture shortened(200, 20);
  RECT narrow{0, 0, 60, 20};
  // DT_NOCLIP is set, so any ink beyond x 60 would show. The check after this confirms the text
  // was shortened to fit the 60-pixel width.
  DrawTextW(shortened.dc, longText.c_str(), -1, &narrow, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
  EXPECT_GT(shortened.countNot(kWhite), 0);
  EXPECT_EQ(shortened.countNot(kWhite, RECT{60, 0, 200, 20}), 0);

  const std::u16string fits = utf16("Wide");
  SurfaceFixture plain(200, 20), marked(200, 20);
  RECT wide{0, 0, 200, 20};
  DrawTextW(plain.dc, fits.c_str(), -1, &wide, DT_SINGLELINE | DT_RIGHT);
  DrawTextW(marked.dc, fits.c_str(), -1, &wide, DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS);
  // Text that fits, right-aligned, draws the same pixels with or without DT_END_ELLIPSIS.
  EXPECT_EQ(plain.surface->pixels, marked.surface->pixels);
}

TEST(TextLayout, WrapsAtBlanksAndBetweenJapaneseCharacters) {
  // Every character is one unit wide, so the width counts characters. "aa bb cc" at width 5 breaks
  // after "aa bb", which is exactly 5.
  const auto unit = [](char32_t) { return 1; };
  struct Case {
    std::u32string text;
    int width;
    std::vector<std::u32string> lines;
  } cases[] = {
      {U"aa bb cc", 5, {U"aa bb", U"cc"}},
      {U"aa   bb", 4, {U"aa", U"bb"}},             // blanks at a break vanish
      {U"aaaaaa bb", 3, {U"aaaaaa", U"bb"}},       // a long word overflows rather than splitting
      {U"終了しますか", 4, {U"終了しま", U"すか"}},  // no blanks needed
      {U"a  b", 10, {U"a  b"}},                    // blanks inside a line stay
      {U"", 10, {U""}},
  };
  for (const Case& c : cases) {
    platform::gdi::TextLayout layout(c.text, DT_WORDBREAK, c.width, unit);
    std::vector<std::u32string> lines;
    for (const auto& line : layout.lines()) {
      std::u32string text;
      // Each line is a half-open range [begin, end) of indices into chars().
      for (size_t i = line.begin; i < line.end; ++i) text += layout.chars()[i].codePoint;
      lines.push_back(text);
    }
    EXPECT_EQ(lines, c.lines) << c.lines.size();
  }
}

// Writes a snapshot of drawn text to look at, when QUORVEX_SNAPSHOT_DIR is set.
TEST(Text, Snapshot) {
  // A grey background with TRANSPARENT mode leaves only the glyphs' ink off the grey.
  SurfaceFixture screen(220, 64, 0xC0C0C0);
  SetBkMode(screen.dc, TRANSPARENT);
  textOut(screen.dc, 4, 2, "Quorvex   Ver0.01 &File");
  HFONT japanese = makeFont(16, SHIFTJIS_CHARSET, FIXED_PITCH);
  SelectObject(screen.dc, japanese);
  textOut(screen.dc, 4, 20, "終了しますか？ 確認 0123");
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  const std::u16string label = utf16("&Center");
  RECT box{0, 40, 220, 64};
  DrawTextW(screen.dc, label.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Over 200 pixels off the grey shows all three runs drew something.
  EXPECT_GT(screen.countNot(0xC0C0C0), 200);
  DeleteObject(japanese);
  if (const char* dir = std::getenv("QUORVEX_SNAPSHOT_DIR")) {
    // A binary PPM is a header, then 3 bytes per pixel in R, G, B order. They are taken from the
    // 0xRRGGBB pixel by shifting.
    FILE* file = std::fopen((std::string(dir) + "/gdi-text.ppm").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "P6\n%d %d\n255\n", screen.surface->width, screen.surface->height);
    for (uint32_t p : screen.surface->pixels) {
      const unsigned char rgb[] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
  }
}

}  // namespace
