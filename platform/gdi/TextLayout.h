// DrawTextW's arrangement of a text into lines: prefix characters, line breaks and word wrapping.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::gdi {

struct TextChar {
  char32_t codePoint;
  bool underlined;  // marked by a '&' prefix
};

struct TextLine {
  size_t begin;
  size_t end;
  int width;
};

class TextLayout {
 public:
  using Advance = std::function<int(char32_t)>;
  // `format` takes DT_SINGLELINE, DT_WORDBREAK, DT_NOPREFIX and DT_HIDEPREFIX into account; wrapping
  // keeps lines within `maxWidth` where a break is possible.
  TextLayout(const std::u32string& text, UINT format, int maxWidth, const Advance& advance);

  const std::vector<TextChar>& chars() const { return chars_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  int widest() const;

 private:
  void addParagraph(size_t begin, size_t end, bool wrap, int maxWidth);
  int width(size_t begin, size_t end) const;
  std::vector<TextChar> chars_;
  std::vector<int> advances_;
  std::vector<TextLine> lines_;
};

}  // namespace platform::gdi
