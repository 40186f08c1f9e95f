// The "\\?\" form of Windows paths that do not fit MAX_PATH: built on every system, so it runs here and under Wine.
#include <gtest/gtest.h>

#include <string>

#include "LongPath.h"

namespace {

TEST(LongPath, AnAbsolutePathBeyondMaxPathTakesTheFormTheSystemReadsAsItStands) {
  const std::wstring a(100, L'a'), b(100, L'b'), c(100, L'c');
  struct Case {
    const char* name;
    std::wstring path, form;
  };
  const Case cases[] = {
      {"a drive", L"C:\\" + a + L"\\" + b + L"\\" + c + L".png", L"\\\\?\\C:\\" + a + L"\\" + b + L"\\" + c + L".png"},
      {"forward slashes and repeated separators", L"d:/" + a + L"//" + b + L"/\\" + c,
       L"\\\\?\\d:\\" + a + L"\\" + b + L"\\" + c},
      {"a share", L"\\\\server\\share\\" + a + L"\\" + b + L"\\" + c,
       L"\\\\?\\UNC\\server\\share\\" + a + L"\\" + b + L"\\" + c},
      {"a share with forward slashes", L"//server/share/" + a + L"/" + b + L"/" + c,
       L"\\\\?\\UNC\\server\\share\\" + a + L"\\" + b + L"\\" + c},
      {"\".\" and \"..\"", L"C:\\" + a + L"\\.\\" + b + L"\\..\\" + c + L"\\.", L"\\\\?\\C:\\" + a + L"\\" + c},
      {"\"..\" stops at the drive", L"C:\\..\\..\\" + a + L"\\" + b + L"\\" + c,
       L"\\\\?\\C:\\" + a + L"\\" + b + L"\\" + c},
      {"\"..\" stops at the share", L"\\\\server\\share\\..\\" + a + L"\\" + b + L"\\" + c,
       L"\\\\?\\UNC\\server\\share\\" + a + L"\\" + b + L"\\" + c},
      {"the drive alone", L"C:\\" + std::wstring(150, L'x') + L"\\..\\" + std::wstring(150, L'y') + L"\\..",
       L"\\\\?\\C:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.path.size(), maxPath);
    EXPECT_EQ(longPathForm(c.path), c.form);
  }
}

TEST(LongPath, APathThatFitsIsRelativeOrHasAFormOfItsOwnStaysAsItIs) {
  const std::wstring longName(300, L'n');
  const std::wstring unchanged[] = {
      L"C:\\short\\..\\picture.png",              // fits: the system reads it itself
      L"C:\\" + std::wstring(256, L'x'),          // 259 characters, the longest that fits
      longName + L"\\picture.png",                // relative to the working folder
      L"C:" + longName,                           // relative to the drive's working folder
      L"\\" + longName,                           // relative to the current drive's root
      L"\\\\?\\C:\\" + longName + L"\\..\\x",     // already in the form, taken as it stands
      L"\\\\?\\UNC\\server\\share\\" + longName,  // the same for a share
      L"\\\\.\\C:\\" + longName,                  // a device path
      L"\\\\server" + longName,                   // a server without a share
  };
  for (const std::wstring& path : unchanged) EXPECT_EQ(longPathForm(path), path) << path.size();
  EXPECT_EQ(longPathForm(L"C:\\" + std::wstring(257, L'x')), L"\\\\?\\C:\\" + std::wstring(257, L'x'))
      << "260 characters do not fit";
}

}  // namespace
