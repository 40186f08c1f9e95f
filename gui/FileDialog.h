// The system's save and open dialogs; the chosen path as UTF-8, empty when nothing was chosen.
#pragma once

#include <string>

#include "Win32Api.h"

class FileDialog {
 public:
  FileDialog() = default;
  virtual ~FileDialog() = default;

  // filter: description and pattern pairs, each ended by its own NUL inside the text. The system adds
  // defaultExtension (without its dot; none when empty) to a name chosen without an extension.
  virtual std::string getSaveFileName(const std::string& filter, HWND owner, DWORD flags,
                                      const std::string& defaultExtension = "");
  virtual std::string getOpenFileName(const std::string& filter, HWND owner, DWORD flags);

 private:
  std::string run(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), const std::string& filter, HWND owner, DWORD flags,
                  const std::string& defaultExtension);
};
