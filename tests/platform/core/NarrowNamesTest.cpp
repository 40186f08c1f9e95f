// A program that does not define UNICODE gets the narrow resource names, as it would on Windows, so the
// wide calls refuse them at compile time.
#undef UNICODE
#undef _UNICODE
#include <windows.h>

#include <gtest/gtest.h>

#include <type_traits>

TEST(ResourceNames, NarrowWithoutUnicode) {
  static_assert(std::is_same_v<decltype(IDC_ARROW), LPSTR>);
  static_assert(std::is_same_v<decltype(IDI_APPLICATION), LPSTR>);
  static_assert(std::is_same_v<decltype(MAKEINTRESOURCE(7)), LPSTR>);
  static_assert(!std::is_convertible_v<decltype(IDC_ARROW), LPCWSTR>);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(IDC_SIZENS), 32645u);
}
