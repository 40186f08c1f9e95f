// UTF-8 <-> UTF-16 for the layer's own texts, the file system's paths and the display's text input.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid sequences become U+FFFD; nothing throws.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace platform
