// The viewer's manifest as Windows finds it in the program: long paths, no elevation, and a text Windows takes.
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>

namespace {

std::wstring viewerPath() {
  wchar_t self[4 * MAX_PATH];
  std::wstring path(self, GetModuleFileNameW(nullptr, self, DWORD(std::size(self))));
  path.erase(path.find_last_of(L"\\/") + 1);
  const std::string relative = QUORVEX_VIEWER_FROM_TESTS;
  return path + std::wstring(relative.begin(), relative.end());
}

TEST(Manifest, TheViewerDeclaresLongPathsAndWindowsTakesIt) {
  const std::wstring viewer = viewerPath();
  const HMODULE module = LoadLibraryExW(viewer.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << "error " << GetLastError();
  const HRSRC found = FindResourceW(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_NE(found, nullptr) << "no manifest";
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                             SizeofResource(module, found));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                          "</longPathAware>"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << manifest;

  // Windows' own reading of it: a manifest it refuses stops the program before it starts.
  ACTCTXW context{};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = viewer.c_str();
  context.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
  const HANDLE activation = CreateActCtxW(&context);
  EXPECT_NE(activation, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  if (activation != INVALID_HANDLE_VALUE) ReleaseActCtx(activation);
}

}  // namespace
