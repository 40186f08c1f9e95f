// The system's save and open dialogs; the chosen path as UTF-8, empty when nothing was chosen or the dialog failed.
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
  // What the dialog of the last call reported as its failure (CommDlgExtendedError): 0 after a choice or a cancel.
  DWORD error() const { return failure; }

 private:
  std::string run(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), const std::string& filter, HWND owner, DWORD flags,
                  const std::string& defaultExtension);

  DWORD failure = 0;
};
