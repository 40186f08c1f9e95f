// gdi32's fonts and text output, and user32's DrawTextW.
#include <algorithm>
#include <cstring>

#include "base/Text.h"
#include "gdi/FontCache.h"
#include "gdi/GdiObjects.h"
#include "gdi/PixelTarget.h"
#include "gdi/TextLayout.h"

using platform::gdi::DeviceContext;
using platform::gdi::Font;
using platform::gdi::FontCache;
using platform::gdi::GdiObjects;
using platform::gdi::Glyph;
using platform::gdi::PixelTarget;
using platform::gdi::ResolvedFont;
using platform::gdi::TextChar;
using platform::gdi::TextLayout;

namespace {

GdiObjects& objects() { return GdiObjects::instance(); }

// The DC's font; the system font when its own is gone.
const ResolvedFont& fontOf(const DeviceContext& dc) {
  Font* font = objects().find<Font>(dc.font);
  // GdiObjects' constructor makes the stock system font and nothing erases it, so this fallback
  // always finds a Font.
  if (!font) font = objects().find<Font>(objects().stock(SYSTEM_FONT));
  // Resolution happens once per Font object, and the result is kept on it for every later call.
  if (!font->resolved) font->resolved = FontCache::instance().resolve(font->logFont);
  return *font->resolved;
}

int measure(const ResolvedFont& font, const std::u32string& text) {
  int width = 0;
  // The width is the plain sum of advances, with no kerning; an empty string measures 0.
  for (char32_t c : text) width += font.glyph(c).advance;
  return width;
}

// Draws characters with their top-left at (x, y) and returns the width they took.
int drawRun(PixelTarget& target, const DeviceContext& dc, const ResolvedFont& font, int x, int y,
            const TextChar* begin, const TextChar* end) {
  int width = 0;
  // The width is summed before drawing so the opaque background goes down first and the glyphs
  // blend over it.
  for (const TextChar* c = begin; c != end; ++c) width += font.glyph(c->codePoint).advance;
  if (dc.bkMode == OPAQUE) target.fill(RECT{x, y, x + width, y + font.height()}, platform::gdi::swapRedBlue(dc.bkColor));
  const uint32_t color = platform::gdi::swapRedBlue(dc.textColor);
  const int baseline = y + font.ascent;
  // Line thickness scales with height: 14 pixels gives 1, 28 gives 2, and anything under 28 gives
  // 1.
  const int stroke = std::max(1, font.height() / 14);
  int pen = x;
  for (const TextChar* c = begin; c != end; ++c) {
    const Glyph& glyph = font.glyph(c->codePoint);
    if (glyph.width > 0 && glyph.rows > 0) {
      // glyph.left and glyph.top place the bitmap relative to the pen and the baseline; its
      // coverage rows are packed, so the pitch equals its width.
      target.blend(pen + glyph.left, baseline - glyph.top, glyph.width, glyph.rows, glyph.coverage.data(), glyph.width,
                   color);
    }
    // A per-character underline spans just that character's advance, one pixel below the baseline.
    if (c->underlined) target.fill(RECT{pen, baseline + 1, pen + glyph.advance, baseline + 1 + stroke}, color);
    pen += glyph.advance;
  }
  if (font.underline) target.fill(RECT{x, baseline + 1, pen, baseline + 1 + stroke}, color);
  if (font.strikeOut) {
    // The strike line sits a third of the ascent above the baseline, so an ascent of 12 puts it 4
    // pixels up.
    const int middle = baseline - font.ascent / 3;
    target.fill(RECT{x, middle, pen, middle + stroke}, color);
  }
  return width;
}

std::vector<TextChar> plain(const std::u32string& text) {
  std::vector<TextChar> chars;
  chars.reserve(text.size());
  for (char32_t c : text) chars.push_back({c, false});
  return chars;
}

// As many leading characters as fit in `width` together with "...", then the "...".
std::vector<TextChar> withEllipsis(const ResolvedFont& font, const TextChar* begin, const TextChar* end, int width) {
  // Characters are kept until the next one plus the three dots would overflow. With '.' 3 wide,
  // other characters 7 wide and a width of 30, three characters fit (21 + 9 = 30) and the fourth
  // does not. When even the first character does not fit, the result is the dots alone.
  const int dots = 3 * font.glyph(U'.').advance;
  std::vector<TextChar> kept;
  int used = 0;
  for (const TextChar* c = begin; c != end; ++c) {
    const int advance = font.glyph(c->codePoint).advance;
    if (used + advance + dots > width) break;
    used += advance;
    kept.push_back(*c);
  }
  kept.insert(kept.end(), 3, TextChar{U'.', false});
  return kept;
}

size_t textLength(LPCWSTR text, int count) {
  // A negative count means the text ends at its first zero character.
  if (count >= 0) return static_cast<size_t>(count);
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  Font font;
  font.logFont = *lplf;
  // Only the LOGFONTW is copied; the font is resolved on first use in fontOf.
  return static_cast<HFONT>(objects().add(std::move(font)));
}

HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                         DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic != 0);
  lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // At most LF_FACESIZE - 1 characters are copied, so the zero-filled last slot keeps the name
  // terminated.
  for (size_t i = 0; pszFaceName && i + 1 < LF_FACESIZE && pszFaceName[i] != 0; ++i) lf.lfFaceName[i] = pszFaceName[i];
  return CreateFontIndirectW(&lf);
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  DeviceContext* dc = objects().findDC(hdc);
  // A zero count with a null string is accepted and draws nothing.
  if (!dc || c < 0 || (c > 0 && !lpString)) return FALSE;
  const ResolvedFont& font = fontOf(*dc);
  const std::vector<TextChar> chars = plain(platform::toUtf32({lpString, static_cast<size_t>(c)}));
  // The target marks the surface dirty when it goes out of scope at the return.
  PixelTarget target(*dc);
  drawRun(target, *dc, font, x, y, chars.data(), chars.data() + chars.size());
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = objects().findDC(hdc);
  if (!dc || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
  const ResolvedFont& font = fontOf(*dc);
  *psizl = SIZE{measure(font, platform::toUtf32({lpString, static_cast<size_t>(c)})), font.height()};
  return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  DeviceContext* dc = objects().findDC(hdc);
  if (!dc || !lptm) return FALSE;
  const ResolvedFont& font = fontOf(*dc);
  const Font* owner = objects().find<Font>(dc->font);
  // This is the same fallback as fontOf, so the LOGFONTW fields match the font that was measured.
  const LOGFONTW& lf = owner ? owner->logFont : objects().find<Font>(objects().stock(SYSTEM_FONT))->logFont;
  TEXTMETRICW tm{};
  tm.tmHeight = font.height();
  tm.tmAscent = font.ascent;
  tm.tmDescent = font.descent;
  // Leading is the line height beyond the em, clamped at 0.
  tm.tmInternalLeading = std::max(0, font.height() - font.emPixels);
  tm.tmAveCharWidth = font.averageWidth;
  tm.tmMaxCharWidth = font.maxWidth;
  tm.tmWeight = font.weight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = font.italic;
  tm.tmUnderlined = font.underline;
  tm.tmStruckOut = font.strikeOut;
  // The "fixed pitch" bit is set for variable-pitch fonts.
  tm.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                          (font.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  // DEFAULT_CHARSET is reported as ANSI_CHARSET; any other set is passed through unchanged.
  tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
  *lptm = tm;
  return TRUE;
}

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = objects().findDC(hdc);
  // A null text passes only with a count of 0; then the length is 0 and no characters are read.
  if (!dc || !lprc || (!lpchText && cchText != 0)) return 0;
  const ResolvedFont& font = fontOf(*dc);
  const size_t length = lpchText ? textLength(lpchText, cchText) : 0;
  const TextLayout layout(platform::toUtf32({lpchText, length}), format, lprc->right - lprc->left,
                          [&](char32_t c) { return font.glyph(c).advance; });
  const int lineHeight = font.height();
  const int total = lineHeight * static_cast<int>(layout.lines().size());
  const bool singleLine = format & DT_SINGLELINE;
  int top = lprc->top;
  // Only single-line text is moved vertically: with top 0, bottom 30 and a line height of 14,
  // centring puts the line at top 8.
  if (singleLine && (format & DT_VCENTER)) top = lprc->top + (lprc->bottom - lprc->top - lineHeight) / 2;
  if (singleLine && (format & DT_BOTTOM)) top = lprc->bottom - lineHeight;
  // The returned height then runs from the rectangle's top to the text's bottom, 8 + 14 = 22 in
  // that example.
  const int height = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? top + total - lprc->top : total;
  // DT_CALCRECT only resizes the rectangle and draws nothing; its bottom uses total, not the
  // shifted height.
  if (format & DT_CALCRECT) {
    lprc->right = lprc->left + layout.widest();
    lprc->bottom = lprc->top + total;
    return height;
  }

  // The clip is saved before IntersectClipRect may narrow it to the rectangle, and it is put back
  // after drawing.
  const platform::ClipRects savedClip = dc->clip;
  if (!(format & DT_NOCLIP)) IntersectClipRect(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);
  {
    PixelTarget target(*dc);
    int y = top;
    for (const auto& line : layout.lines()) {
      int x = lprc->left;
      if (format & DT_CENTER) x = lprc->left + (lprc->right - lprc->left - line.width) / 2;
      if (format & DT_RIGHT) x = lprc->right - line.width;
      const TextChar* chars = layout.chars().data();
      // Only lines wider than the rectangle are shortened; narrower lines keep their alignment.
      if ((format & DT_END_ELLIPSIS) && line.width > lprc->right - lprc->left) {
        const std::vector<TextChar> shortened = withEllipsis(font, chars + line.begin, chars + line.end,
                                                             lprc->right - lprc->left);
        x = lprc->left;  // the shortened line fills the width whatever the alignment
        drawRun(target, *dc, font, x, y, shortened.data(), shortened.data() + shortened.size());
      } else {
        drawRun(target, *dc, font, x, y, chars + line.begin, chars + line.end);
      }
      y += lineHeight;
    }
  }
  dc->clip = savedClip;
  return height;
}
