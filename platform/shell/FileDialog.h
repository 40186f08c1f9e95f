// The open and save dialogs: a folder's list, a name field and the filter's type, run modally.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/FolderView.h"
#include "shell/ModalWindows.h"

namespace platform {

class FileDialog {
 public:
  static constexpr const char16_t* className = u"ShellFileDialog";
  // Child ids, for the test driver.
  static constexpr int folderId = 1101;
  static constexpr int listId = 1102;
  static constexpr int nameId = 1103;
  static constexpr int typeId = 1104;

  FileDialog(OPENFILENAMEW& request, bool saving);
  // The chosen path, or nothing on cancel.
  std::optional<std::filesystem::path> run();

  static HWND current();
  // What the innermost open dialog lists and in which folder (empty when none is open).
  static std::u16string shownFolder();
  static const std::vector<FolderEntry>& shownEntries();
  static void registerClass();

 private:
  using Windows = ModalWindows<FileDialog>;
  friend Windows;
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  void showFolder();
  void confirm();
  void activateEntry(int index);
  std::u16string typedName() const;
  bool ask(const std::u16string& question, UINT type) const;

  OPENFILENAMEW& request;
  bool saving;
  std::u16string title;
  FolderView view;
  HWND window = nullptr;
  HWND folderLabel = nullptr;
  HWND list = nullptr;
  HWND nameField = nullptr;
  bool done = false;
  std::optional<std::filesystem::path> chosen;
};

}  // namespace platform
