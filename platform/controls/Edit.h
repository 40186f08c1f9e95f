// "EDIT", single line: caret, selection by mouse and keys, typing, ES_RIGHT/ES_CENTER, ES_AUTOHSCROLL, the
// clipboard, one step of undo and the context menu.
#pragma once

#include <windows.h>

#include <string>

namespace platform::controls {

class Edit {
 public:
  void onCreate(HWND hwnd, const CREATESTRUCTW* create);
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::u16string text;
  size_t caret = 0;
  size_t anchor = 0;  // the other end of the selection
  int scroll = 0;     // pixels of text hidden left of the box, when the text is wider than the box
  size_t limit = 30000;
  HFONT font = nullptr;
  bool focused = false;
  bool tracking = false;
  // The last change, as undo reverts it: `undoInserted` units at `undoAt` replaced `undoRemoved`.
  bool canUndo = false;
  bool undoJoinable = false;  // the next change may extend the last one: not once it has been undone
  size_t undoAt = 0;
  size_t undoInserted = 0;
  std::u16string undoRemoved;

 private:
  size_t selectionStart() const { return caret < anchor ? caret : anchor; }
  size_t selectionEnd() const { return caret < anchor ? anchor : caret; }
  size_t previousBoundary(size_t i) const;
  size_t nextBoundary(size_t i) const;
  bool isBoundary(size_t i) const;

  RECT textArea(HWND hwnd) const;
  int textLeft(HWND hwnd, HDC dc) const;
  size_t indexAt(HWND hwnd, int x) const;
  void showCaret(HWND hwnd);
  void moveCaret(HWND hwnd, size_t to, bool extend);
  void replace(HWND hwnd, size_t start, size_t end, const std::u16string& with);
  void replaceSelection(HWND hwnd, const std::u16string& with) {
    replace(hwnd, selectionStart(), selectionEnd(), with);
  }
  // Typing or a paste that the limit cuts: a beep and EN_MAXTEXT.
  void textCut(HWND hwnd);
  void rememberForUndo(size_t start, const std::u16string& removed, size_t inserted);
  void changed(HWND hwnd);
  // Delete and Backspace: the selection, or else the character after or before the caret.
  void erase(HWND hwnd, bool forward);
  bool undo(HWND hwnd);
  void copy() const;
  void cut(HWND hwnd);
  void paste(HWND hwnd);
  void contextMenu(HWND hwnd, POINT screen);
  LRESULT onKeyDown(HWND hwnd, WPARAM key);
  LRESULT onChar(HWND hwnd, char16_t unit);
};

}  // namespace platform::controls
