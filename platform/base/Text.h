// UTF-8, UTF-16 and UTF-32 for the layer's own texts, font names, the file system's paths and the
// display's text input.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
inline bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Invalid sequences and lone surrogates become U+FFFD; nothing throws.
std::u16string toUtf16(std::string_view utf8);
std::u32string toUtf32(std::u16string_view utf16);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(std::u16string_view utf16);

}  // namespace platform
