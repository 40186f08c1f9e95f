// UTF-8 inside the program, zero-terminated UTF-16 at the platform boundary. Both directions refuse
// malformed text with TextConversionError instead of guessing.
#pragma once

#include <stdexcept>
#include <string>

#include "Win32Api.h"

using WString = std::basic_string<WCHAR>;

class TextConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every byte of the input is converted, embedded NULs included (file-dialog filters carry them).
WString toUtf16(const std::string& text);
std::string toUtf8(const WString& text);
// Throws when a surrogate is unpaired.
void checkUtf16(const WString& text);
