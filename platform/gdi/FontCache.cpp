// Fonts through fontconfig and FreeType: faces matched, glyphs rasterised and cached.
#include "gdi/FontCache.h"

#include "base/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

// Beyond this an em would make glyph bitmaps absurdly large.
constexpr int kMaxEmPixels = 1024;
// Used as the em when lfHeight is 0, and as the size of the probe face that resolve opens only to
// read a face's proportions.
constexpr int kDefaultEmPixels = 12;

// Zero advance and no bitmap. The static lives for the whole program, so pointers to it stored in
// ResolvedFont::glyphs never dangle.
const Glyph& emptyGlyph() {
  static const Glyph glyph;
  return glyph;
}

// The face name ends at its first NUL or after LF_FACESIZE units, whichever comes first.
std::u32string faceName(const LOGFONTW& logFont) {
  // Counts UTF-16 units up to the first NUL. A face array with no NUL at all yields all
  // LF_FACESIZE units.
  size_t length = 0;
  while (length < LF_FACESIZE && logFont.lfFaceName[length] != 0) ++length;
  return toUtf32(std::u16string_view(logFont.lfFaceName, length));
}

// Only these LOGFONTW fields tell fonts apart, so requests differing only in other fields (width,
// escapement, quality) share one entry. Flags become 0/1, so height -16, weight 700, italic,
// charset 0, pitch 0, face Arial gives "-16/700/1/0/0/0/0/Arial".
std::string cacheKey(const LOGFONTW& lf, const std::string& face) {
  return std::to_string(lf.lfHeight) + '/' + std::to_string(lf.lfWeight) + '/' + std::to_string(lf.lfItalic != 0) +
         '/' + std::to_string(lf.lfUnderline != 0) + '/' + std::to_string(lf.lfStrikeOut != 0) + '/' +
         std::to_string(lf.lfCharSet) + '/' + std::to_string(lf.lfPitchAndFamily) + '/' + face;
}

}  // namespace

// One font file opened at one pixel size, with the glyphs rendered so far.
class FaceFile {
 public:
  // On any failure face_ ends up null, so loaded() is false and glyph() returns empty glyphs.
  // Passing 0 as the width to FT_Set_Pixel_Sizes makes it follow the height.
  FaceFile(FT_Library library, const std::string& path, int index, int emPixels, bool embolden, bool slant)
      : embolden_(embolden), slant_(slant) {
    if (FT_New_Face(library, path.c_str(), index, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    // A face that cannot take the requested size is dropped, so a loaded FaceFile is always at
    // emPixels.
    if (FT_Set_Pixel_Sizes(face_, 0, emPixels) != 0) {
      FT_Done_Face(face_);
      face_ = nullptr;
    }
  }
  ~FaceFile() {
    if (face_) FT_Done_Face(face_);
  }
  FaceFile(const FaceFile&) = delete;
  FaceFile& operator=(const FaceFile&) = delete;

  bool loaded() const { return face_ != nullptr; }
  FT_Face face() const { return face_; }
  // FreeType's glyph index 0 is the missing glyph, so false means the face's character map lacks
  // the code point.
  bool has(char32_t codePoint) const { return face_ && FT_Get_Char_Index(face_, codePoint) != 0; }

  // Results are cached per code point, failures included. The entry is created before loading, so
  // a load or render error leaves a cached empty glyph that is not retried. References stay valid
  // because unordered_map never moves its elements.
  const Glyph& glyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    Glyph& glyph = glyphs_[codePoint];
    if (!face_ || FT_Load_Char(face_, codePoint, FT_LOAD_DEFAULT) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    // Both syntheses change the outline in the slot, so they must run before FT_Render_Glyph turns
    // it into a bitmap.
    if (slant_) FT_GlyphSlot_Oblique(slot);
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    // The advance is 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel: 448
    // (7.0) gives 7, 480 (7.5) gives 8. It is set before rendering, so a glyph that fails to
    // render still measures.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // Normal render mode gives one byte per pixel. The FreeType pitch may include padding, so rows
    // are copied one at a time into a packed rows * width buffer.
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
      const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      std::copy_n(source, glyph.width, glyph.coverage.begin() + static_cast<size_t>(y) * glyph.width);
    }
    return glyph;
  }

 private:
  FT_Face face_ = nullptr;
  bool embolden_;
  bool slant_;
  // Owns every glyph this face has produced; ResolvedFont::glyphs keeps pointers into it, so
  // entries are never erased.
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// fontconfig is initialised before FreeType. If FreeType fails, freetype stays null and face()
// refuses every request.
struct FontCache::Library {
  FT_Library freetype = nullptr;
  Library() {
    FcInit();
    if (FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
  }
  ~Library() {
    if (freetype) FT_Done_FreeType(freetype);
  }
};

// Created on first use; ResolvedFont::glyph reaches the cache only through this instance.
FontCache& FontCache::instance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() : library_(std::make_unique<Library>()) {}

// Each ResolvedFont owns its fontconfig request pattern. The faces are released here, before
// library_ and its FT_Done_FreeType go away.
FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) {
    if (font->request) FcPatternDestroy(font->request);
  }
  faces_.clear();
}

// Key example: "/f/a.ttf#0@16bi". Embolden and slant are part of the key because the glyph cache
// depends on them. A face that fails to load stays in the map, so later calls return null without
// retrying.
FaceFile* FontCache::face(const std::string& path, int index, int emPixels, bool embolden, bool slant) {
  if (!library_->freetype) return nullptr;
  const std::string key = path + '#' + std::to_string(index) + '@' + std::to_string(emPixels) + (embolden ? "b" : "") +
                          (slant ? "i" : "");
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    it = faces_.emplace(key, std::make_unique<FaceFile>(library_->freetype, path, index, emPixels, embolden, slant))
             .first;
  }
  return it->second->loaded() ? it->second.get() : nullptr;
}

namespace {

// Defaults remain when fontconfig reports no weight or slant, which makes the regular, roman case
// the assumption.
struct Match {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// fontconfig's best face for `request` (which it leaves untouched); empty path when none.
Match match(FcPattern* request, FcCharSet* mustHave = nullptr) {
  Match result;
  // Substitution edits the pattern in place, and the request is reused later for fallbacks, so
  // only a copy is edited.
  FcPattern* pattern = FcPatternDuplicate(request);
  if (mustHave) FcPatternAddCharSet(pattern, FC_CHARSET, mustHave);
  // Configuration substitution comes first, then defaults, the order fontconfig requires before
  // FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult outcome = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &outcome);
  FcPatternDestroy(pattern);
  if (!found) return result;
  FcChar8* file = nullptr;
  FcCharSet* charset = nullptr;
  // FcFontMatch returns its best face even when that face lacks the wanted characters, so coverage
  // is checked. Without coverage the result keeps an empty path.
  const bool covers =
      !mustHave || (FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch &&
                    FcCharSetIsSubset(mustHave, charset));
  if (covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    result.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &result.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &result.weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &result.slant);
  }
  FcPatternDestroy(found);
  return result;
}

// The named family goes first and the generic family second, so fontconfig prefers the name and
// falls back to the generic. For example 0x30 (FF_MODERN, default pitch) asks for monospace, and
// FF_ROMAN with variable pitch asks for serif.
FcPattern* requestFor(const LOGFONTW& lf, const std::u32string& face) {
  FcPattern* pattern = FcPatternCreate();
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(toUtf8(face).c_str()));
  const int pitch = lf.lfPitchAndFamily & 0x3;
  const int family = lf.lfPitchAndFamily & 0xF0;
  const bool fixed = pitch == FIXED_PITCH || (pitch != VARIABLE_PITCH && family == FF_MODERN);
  const char* generic = fixed ? "monospace" : family == FF_ROMAN ? "serif" : "sans-serif";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  if (fixed) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  if (lf.lfCharSet == SHIFTJIS_CHARSET) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // A weight of 0 or less means FW_NORMAL, and anything above 1000 is capped. FcWeightFromOpenType
  // maps 400 to FC_WEIGHT_REGULAR and 700 to FC_WEIGHT_BOLD.
  const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

// Pixels per em for a LOGFONTW height: positive is the cell height (ascent + descent), negative the em.
int emPixelsFor(LONG height, FT_Face face) {
  // Worked example: height 16 on a face with ascender 1900, descender -500 and 2048 units per em
  // gives a cell of 2400 and an em of 16*2048/2400 = 13.65, so 14. Height -16 gives 16. With no
  // face the height is used as is. The result is always kept in 1..1024.
  double em = kDefaultEmPixels;
  if (height < 0) {
    em = -static_cast<double>(height);
  } else if (height > 0) {
    // Uses units_per_EM when a face reports no positive ascender-minus-descender.
    const double cell = face && face->ascender - face->descender > 0 ? face->ascender - face->descender
                                                                    : face ? face->units_per_EM : 1.0;
    em = face ? height * static_cast<double>(face->units_per_EM) / cell : height;
  }
  return std::clamp(static_cast<int>(std::lround(em)), 1, kMaxEmPixels);
}

}  // namespace

// Results are never removed, so the same LOGFONTW key returns the same pointer for the cache's
// lifetime.
const ResolvedFont* FontCache::resolve(const LOGFONTW& logFont) {
  const std::u32string name = faceName(logFont);
  const std::string key = cacheKey(logFont, toUtf8(name));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();

  auto font = std::make_unique<ResolvedFont>();
  font->request = requestFor(logFont, name);
  font->weight = logFont.lfWeight <= 0 ? FW_NORMAL : logFont.lfWeight;
  font->italic = logFont.lfItalic != 0;
  font->underline = logFont.lfUnderline != 0;
  font->strikeOut = logFont.lfStrikeOut != 0;
  const Match found = match(font->request);
  const int wantedWeight = FcWeightFromOpenType(std::min(font->weight, 1000));
  // Bold is synthesised when at least demibold is asked for and the matched face is lighter. For
  // example lfWeight 700 maps to 200, which is at least 180, while a regular face reports 80.
  font->emboldenPrimary = wantedWeight >= FC_WEIGHT_DEMIBOLD && found.weight < FC_WEIGHT_DEMIBOLD;
  // Only a roman match is slanted, so an oblique or italic face is not slanted again.
  font->slantPrimary = font->italic && found.slant == FC_SLANT_ROMAN;

  // The em depends on the face's proportions when the height names the cell.
  FaceFile* probe = found.path.empty() ? nullptr : face(found.path, found.index, kDefaultEmPixels, false, false);
  // The probe opened at the default size is enough, because ascender, descender and units per em
  // are in font units, independent of the pixel size.
  font->emPixels = emPixelsFor(logFont.lfHeight, probe ? probe->face() : nullptr);
  font->primary = found.path.empty()
                      ? nullptr
                      : face(found.path, found.index, font->emPixels, font->emboldenPrimary, font->slantPrimary);
  if (font->primary) {
    const FT_Size_Metrics& metrics = font->primary->face()->size->metrics;
    font->ascent = static_cast<int>((metrics.ascender + 32) >> 6);
    // FreeType's descender is negative; it is negated and rounded from 26.6 fixed point like the
    // ascender.
    font->descent = static_cast<int>((-metrics.descender + 32) >> 6);
    FT_Face ft = font->primary->face();
    font->fixedPitch = FT_IS_FIXED_WIDTH(ft);
    // Scales the widest advance from font units to pixels, rounded. The max(1, ...) avoids
    // dividing by zero when a face reports 0 units per em.
    font->maxWidth = static_cast<int>((static_cast<int64_t>(ft->max_advance_width) * font->emPixels +
                                       ft->units_per_EM / 2) / std::max<int>(1, ft->units_per_EM));
  } else {
    // With no face, 4/5 of the em is ascent: an em of 16 gives ascent 12 and descent 4.
    font->ascent = font->emPixels * 4 / 5;
    font->descent = font->emPixels - font->ascent;
  }
  // A positive height names the whole cell, so descent is recomputed to make ascent + descent
  // equal it. Height 16 with ascent 13 gives descent 3; the height is capped at 2048 and descent
  // never goes below 0.
  if (logFont.lfHeight > 0) font->descent = std::max(0, std::min<int>(logFont.lfHeight, kMaxEmPixels * 2) - font->ascent);
  font->averageWidth = font->primary ? font->primary->glyph(U'x').advance : font->emPixels / 2;
  font->maxWidth = std::max(font->maxWidth, font->averageWidth);
  // A monospace face may still be marked proportional: judge by what it draws.
  if (font->primary && !font->fixedPitch) {
    // Equal advances for 'i' and 'W' mark the face as fixed pitch.
    font->fixedPitch = font->primary->glyph(U'i').advance == font->primary->glyph(U'W').advance;
  }
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

// Memoises the answer per code point, null included, in the font's mutable map, so a missing
// character is searched for only once.
FaceFile* FontCache::fallbackFor(const ResolvedFont& font, char32_t codePoint) {
  auto known = font.fallbacks.find(codePoint);
  if (known != font.fallbacks.end()) return known->second;
  FaceFile* chosen = nullptr;
  // A face already found for another character often has this one too.
  for (const auto& [other, candidate] : font.fallbacks) {
    if (candidate && candidate->has(codePoint)) {
      chosen = candidate;
      break;
    }
  }
  if (!chosen && font.request) {
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    const Match found = match(font.request, wanted);
    FcCharSetDestroy(wanted);
    // Fallbacks reuse the primary's embolden and slant flags and its em, so they match the
    // primary's size.
    if (!found.path.empty()) chosen = face(found.path, found.index, font.emPixels, font.emboldenPrimary, font.slantPrimary);
    // Keeps a face only if its own character map has the code point, as the glyph load will need
    // it.
    if (chosen && !chosen->has(codePoint)) chosen = nullptr;
  }
  font.fallbacks[codePoint] = chosen;
  return chosen;
}

// Tries the primary, then a fallback. Failing both, the primary draws its missing-character glyph,
// and only with no primary does the empty glyph result. Each answer is kept as a pointer into a
// FaceFile's glyph map or to the static empty glyph.
const Glyph& ResolvedFont::glyph(char32_t codePoint) const {
  auto known = glyphs.find(codePoint);
  if (known != glyphs.end()) return *known->second;
  const Glyph* found = &emptyGlyph();
  if (primary && primary->has(codePoint)) {
    found = &primary->glyph(codePoint);
  } else if (FaceFile* fallback = FontCache::instance().fallbackFor(*this, codePoint)) {
    found = &fallback->glyph(codePoint);
  } else if (primary) {
    found = &primary->glyph(codePoint);
  }
  glyphs.emplace(codePoint, found);
  return *found;
}

}  // namespace platform::gdi

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps a few blocks from parsing its configuration that nothing frees; they are not ours
// to report in every program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
