// The system's save and open dialogs; the chosen path as UTF-8, empty when nothing was chosen.
#pragma once

#include <string>

#include "Win32Api.h"

class FileDialog {
 public:
  FileDialog() = default;
  virtual ~FileDialog() = default;

  // filter: description and pattern pairs, each ended by its own NUL inside the text.
  virtual std::string getSaveFileName(const std::string& filter, HWND owner, DWORD flags);
  virtual std::string getOpenFileName(const std::string& filter, HWND owner, DWORD flags);

 private:
  std::string run(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), const std::string& filter, HWND owner, DWORD flags);
};
