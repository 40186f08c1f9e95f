// The headers' packing macros and composite styles.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <type_traits>

// Message parameters pack and unpack 16-bit halves as unsigned words.
TEST(WordPacking, HalvesAreUnsignedWords) {
  // MAKELPARAM keeps only the low 16 bits of -10, so LOWORD reads 65536 - 10 = 65526. The signed
  // value comes back only through the cast to short.
  const LPARAM moved = MAKELPARAM(-10, 300);
  EXPECT_EQ(LOWORD(moved), 65526);
  EXPECT_EQ(HIWORD(moved), 300);
  EXPECT_EQ(static_cast<short>(LOWORD(moved)), -10);
  const WPARAM command = MAKEWPARAM(770, 0x0200);
  EXPECT_EQ(LOWORD(command), 770);
  EXPECT_EQ(HIWORD(command), 0x0200);
  EXPECT_EQ(HIWORD(MAKELONG(0, 0xFFFF)), 0xFFFF);
  EXPECT_TRUE(IS_INTRESOURCE(IDC_ARROW));
  static_assert(std::is_same_v<decltype(IDC_ARROW), LPWSTR>);  // a Unicode program
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(IDC_SIZENS), 32645u);
}

TEST(WordPacking, CompositeStylesDecompose) {
  // WS_OVERLAPPEDWINDOW is the caption, system menu, thick frame, minimize and maximize bits
  // together. Adding visible, clip-siblings and clip-children sets 0x16000000 on top of it.
  EXPECT_EQ(static_cast<DWORD>(WS_OVERLAPPEDWINDOW), 0x00CF0000u);
  EXPECT_EQ(static_cast<DWORD>(WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW), 0x16CF0000u);
  EXPECT_EQ(sizeof(LONG_PTR), sizeof(void*));
  EXPECT_EQ(sizeof(WCHAR), 2u);
}
