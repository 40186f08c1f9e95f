// UTF-8 and UTF-16 both ways: every plane, embedded NULs, and malformed input refused.
#include <gtest/gtest.h>

#include "TextConversion.h"

namespace {
WString units(std::initializer_list<char16_t> list) { return WString(list.begin(), list.end()); }
}  // namespace

TEST(TextConversion, RoundTripsEveryPlaneAndKeepsEmbeddedNuls) {
  // ASCII, two-byte, the Japanese of the exit box, a supplementary-plane character, an embedded NUL.
  const std::string text = std::string("a\xC3\xA9\xE7\xB5\x82\xF0\x9F\x98\x80") + '\0' + "*.png";
  const WString wide = toUtf16(text);
  EXPECT_EQ(wide, units({u'a', 0x00E9, 0x7D42, 0xD83D, 0xDE00, 0, u'*', u'.', u'p', u'n', u'g'}));
  EXPECT_EQ(toUtf8(wide), text);
  EXPECT_TRUE(toUtf16("").empty());
}

TEST(TextConversion, RefusesMalformedUtf8) {
  for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xF5\x80\x80\x80", "ab\xE7\xB5", "\xE7\x41\x82"}) {
    EXPECT_THROW(toUtf16(bad), TextConversionError) << "input: " << ::testing::PrintToString(std::string(bad));
  }
}

TEST(TextConversion, RefusesUnpairedSurrogates) {
  for (const WString& bad : {units({0xD800}), units({0xDC00}), units({u'a', 0xD83D, u'b'}), units({0xDE00, 0xD83D})}) {
    EXPECT_THROW(toUtf8(bad), TextConversionError);
    EXPECT_THROW(checkUtf16(bad), TextConversionError);
  }
  EXPECT_NO_THROW(checkUtf16(units({0xD83D, 0xDE00})));
}
