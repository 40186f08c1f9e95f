// Fonts resolved through fontconfig and rasterised by FreeType, with faces and glyphs cached.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _FcPattern;

namespace platform::gdi {

struct Glyph {
  int advance = 0;  // pixels to the next pen position
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // bitmap top above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // rows * width, 0..255
};

class FaceFile;

// One LOGFONTW as it draws: a primary face at a pixel size, fallbacks for characters it lacks.
struct ResolvedFont {
  int ascent = 0;
  int descent = 0;
  int averageWidth = 0;
  int maxWidth = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;
  int height() const { return ascent + descent; }
  // The glyph for a code point, from the first face that has it (the primary's replacement glyph otherwise).
  const Glyph& glyph(char32_t codePoint) const;

  FaceFile* primary = nullptr;
  _FcPattern* request = nullptr;  // the fontconfig request, for finding fallbacks
  int emPixels = 0;
  bool emboldenPrimary = false;
  bool slantPrimary = false;
  mutable std::unordered_map<char32_t, FaceFile*> fallbacks;
  mutable std::unordered_map<char32_t, const Glyph*> glyphs;  // wherever each one came from
};

class FontCache {
 public:
  static FontCache& instance();
  ~FontCache();
  // Never null: when nothing matches, the result draws with whatever fontconfig offers by default,
  // and when no face loads at all it draws nothing but still measures.
  const ResolvedFont* resolve(const LOGFONTW& logFont);

 private:
  FontCache();
  friend struct ResolvedFont;
  FaceFile* face(const std::string& path, int index, int emPixels, bool embolden, bool slant);
  FaceFile* fallbackFor(const ResolvedFont& font, char32_t codePoint);
  struct Library;
  std::unique_ptr<Library> library_;
  std::map<std::string, std::unique_ptr<ResolvedFont>> fonts_;
  std::map<std::string, std::unique_ptr<FaceFile>> faces_;
};

}  // namespace platform::gdi
