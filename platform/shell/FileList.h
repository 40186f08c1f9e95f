// The file dialog's list of a folder's entries: a window class of its own, one row per entry, folders marked,
// a standard vertical scroll bar while the rows do not all fit.
#pragma once

#include <windows.h>

#include <vector>

#include "shell/FolderView.h"

namespace platform {

class FileList {
 public:
  static constexpr const char16_t* className = u"ShellFileList";
  // Notification codes in the high word of the WM_COMMAND the list sends its parent.
  static constexpr WORD selectionChanged = 1;
  static constexpr WORD activated = 2;  // double click, or Enter handled by the dialog
  static constexpr int rowHeight = 18;

  static void registerClass();
  // The list shows `entries` (owned by the caller, alive while shown) with nothing selected.
  static void setEntries(HWND list, const std::vector<FolderEntry>* entries);
  static int selection(HWND list);  // −1 for none
  static void select(HWND list, int index);

 private:
  static LRESULT CALLBACK windowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void paint();
  void moveSelection(int index, bool notify);
  void scrollTo(int row);
  void updateScrollBar();
  int count() const { return entries ? static_cast<int>(entries->size()) : 0; }
  int visibleRows() const;
  void notify(WORD code);

  HWND window = nullptr;
  const std::vector<FolderEntry>* entries = nullptr;
  int selected = -1;
  int top = 0;
  int lastClicked = -1;
  LONG lastClickTime = 0;
};

}  // namespace platform
