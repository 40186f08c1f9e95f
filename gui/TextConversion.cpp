// UTF-8 to UTF-16 and back, refusing malformed input in either direction.
#include "TextConversion.h"

namespace {
bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

[[noreturn]] void invalidUtf8() { throw TextConversionError("invalid UTF-8 text"); }
}  // namespace

WString toUtf16(const std::string& text) {
  WString out;
  // The output never needs more UTF-16 units than the input has bytes: 4 bytes give 2 units, and
  // fewer bytes give 1.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp;
    // Lead bytes C0, C1 and F5–FF, and stray continuation bytes 80–BF, reach the else branch and
    // are refused.
    if (lead < 0x80) {
      extra = 0;
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      invalidUtf8();
    }
    // The sequence is refused when fewer continuation bytes remain than the lead announces; for
    // example, E2 as the second-to-last byte.
    if (text.size() - i <= static_cast<size_t>(extra) && extra > 0) invalidUtf8();
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) invalidUtf8();
      // Each continuation byte adds 6 bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not text.
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes. E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    if (cp < smallest[extra] || isHighSurrogate(cp) || isLowSurrogate(cp) || cp > 0x10FFFF) invalidUtf8();
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // For example, U+1F600 minus 0x10000 is 0xF600, which gives the units D83D and DE00.
      out.push_back(static_cast<WCHAR>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<WCHAR>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<WCHAR>(cp));
    }
    i += extra + 1;
  }
  return out;
}

void checkUtf16(const WString& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The WCHAR is read through char16_t so that the comparisons see it as unsigned.
    const char32_t u = static_cast<char16_t>(text[i]);
    if (isLowSurrogate(u)) throw TextConversionError("invalid UTF-16 text: unpaired low surrogate");
    if (isHighSurrogate(u)) {
      if (i + 1 == text.size() || !isLowSurrogate(static_cast<char16_t>(text[i + 1])))
        throw TextConversionError("invalid UTF-16 text: unpaired high surrogate");
      ++i;
    }
  }
}

std::string toUtf8(const WString& text) {
  // Validation comes first, so the loop can step past a high surrogate without a bounds check, and
  // a throw leaves no partial result.
  checkUtf16(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<char16_t>(text[i]);
    if (isHighSurrogate(cp)) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
