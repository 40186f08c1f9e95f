// The save and open dialogs: the filter, the flags, and the chosen path as UTF-8.
#include "FileDialog.h"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "TextConversion.h"
#include "WindowBase.h"

namespace {
// The working directory is process-wide and the dialogs may move it; it is put back on every way out. A folder
// that has been removed can be neither read nor set back: the directory is then left where the dialog put it.
class WorkingDirectoryKeeper {
 public:
  WorkingDirectoryKeeper() : saved(std::filesystem::current_path(error)) {}
  void restore() {
    if (!error) std::filesystem::current_path(saved, error);
  }

 private:
  std::error_code error;
  std::filesystem::path saved;
};
// Room for the longest path the system takes: Windows' long paths, and far beyond PATH_MAX elsewhere.
constexpr DWORD pathRoom = 32768;
}  // namespace

std::string FileDialog::run(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), const std::string& filter, HWND owner, DWORD flags,
                            const std::string& defaultExtension) {
  WString path(pathRoom, WCHAR(0));
  WorkingDirectoryKeeper workingDirectory;
  // c_str() adds the NUL that ends the list after the filter's own last NUL.
  const WString wideFilter = toUtf16(filter);
  const WString wideExtension = toUtf16(defaultExtension);

  OPENFILENAMEW ofn{};
  // The layout without the trailing reserved fields.
  ofn.lStructSize = offsetof(OPENFILENAMEW, pvReserved);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.empty() ? nullptr : wideFilter.c_str();
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = pathRoom;
  ofn.Flags = flags;
  ofn.lpstrDefExt = defaultExtension.empty() ? nullptr : wideExtension.c_str();

  std::string result;
  try {
    if (dialog(&ofn)) {
      path.resize(path.find(WCHAR(0)) == WString::npos ? path.size() : path.find(WCHAR(0)));
      result = toUtf8(path);
      failure = 0;
    } else {
      failure = CommDlgExtendedError();
    }
  } catch (...) {
    workingDirectory.restore();
    throw;
  }
  workingDirectory.restore();
  rethrowWindowException();
  return result;
}

std::string FileDialog::getSaveFileName(const std::string& filter, HWND owner, DWORD flags,
                                        const std::string& defaultExtension) {
  return run(GetSaveFileNameW, filter, owner, flags, defaultExtension);
}

std::string FileDialog::getOpenFileName(const std::string& filter, HWND owner, DWORD flags) {
  return run(GetOpenFileNameW, filter, owner, flags | OFN_FILEMUSTEXIST, "");
}
