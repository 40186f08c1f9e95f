// DrawTextW's lines: prefixes, breaks and word wrapping.
#include "gdi/TextLayout.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// Scripts written without spaces may break after any character.
bool breaksAfter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

TextLayout::TextLayout(const std::u32string& text, UINT format, int maxWidth, const Advance& advance) {
  const bool prefixes = !(format & DT_NOPREFIX);
  const bool singleLine = format & DT_SINGLELINE;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    bool underlined = false;
    if (prefixes && c == U'&') {
      if (++i == text.size()) break;  // a lone trailing prefix shows nothing
      c = text[i];
      underlined = c != U'&' && !(format & DT_HIDEPREFIX);
    }
    if (singleLine && (c == U'\r' || c == U'\n')) continue;
    chars_.push_back({c, underlined});
  }
  advances_.reserve(chars_.size());
  for (const TextChar& c : chars_) {
    advances_.push_back(c.codePoint == U'\r' || c.codePoint == U'\n' ? 0 : advance(c.codePoint));
  }
  if (singleLine) {
    lines_.push_back({0, chars_.size(), width(0, chars_.size())});
    return;
  }
  const bool wrap = format & DT_WORDBREAK;
  size_t start = 0;
  for (size_t i = 0; i <= chars_.size(); ++i) {
    if (i < chars_.size() && chars_[i].codePoint != U'\n' && chars_[i].codePoint != U'\r') continue;
    addParagraph(start, i, wrap, maxWidth);
    // CR LF is one break.
    if (i + 1 < chars_.size() && chars_[i].codePoint == U'\r' && chars_[i + 1].codePoint == U'\n') ++i;
    start = i + 1;
  }
}

void TextLayout::addParagraph(size_t begin, size_t end, bool wrap, int maxWidth) {
  if (!wrap) {
    lines_.push_back({begin, end, width(begin, end)});
    return;
  }
  size_t lineStart = begin;
  size_t breakAt = 0;  // where the next line would start; 0 = no break seen in this line
  int lineWidth = 0;
  for (size_t i = begin; i < end; ++i) {
    const char32_t c = chars_[i].codePoint;
    if (!isBlank(c) && lineWidth + advances_[i] > maxWidth && i > lineStart && breakAt > lineStart) {
      size_t lineEnd = breakAt;
      while (lineEnd > lineStart && isBlank(chars_[lineEnd - 1].codePoint)) --lineEnd;
      lines_.push_back({lineStart, lineEnd, width(lineStart, lineEnd)});
      lineStart = breakAt;
      while (lineStart < i && isBlank(chars_[lineStart].codePoint)) ++lineStart;
      breakAt = 0;
      lineWidth = width(lineStart, i);
    }
    lineWidth += advances_[i];
    if (isBlank(c) || breaksAfter(c)) breakAt = i + 1;
  }
  // Blanks before a wrapped line's end or at the end of a wrapped paragraph hang outside the text.
  size_t lineEnd = end;
  if (lineStart > begin) {
    while (lineEnd > lineStart && isBlank(chars_[lineEnd - 1].codePoint)) --lineEnd;
  }
  lines_.push_back({lineStart, lineEnd, width(lineStart, lineEnd)});
}

int TextLayout::width(size_t begin, size_t end) const {
  int total = 0;
  for (size_t i = begin; i < end; ++i) total += advances_[i];
  return total;
}

int TextLayout::widest() const {
  int widest = 0;
  for (const TextLine& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

}  // namespace platform::gdi
