// "EDIT", single line: caret, selection by mouse and keys, typing, ES_RIGHT/ES_CENTER, ES_AUTOHSCROLL.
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
  void replaceSelection(HWND hwnd, const std::u16string& with);
  LRESULT onKeyDown(HWND hwnd, WPARAM key);
  LRESULT onChar(HWND hwnd, char16_t unit);
};

}  // namespace platform::controls
