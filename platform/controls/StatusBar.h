// "msctls_statusbar32": one text part along the bottom (or top) of its parent, with an optional size grip.
#pragma once

#include <windows.h>

#include <string>

namespace platform::controls {

class StatusBar {
 public:
  void onCreate(HWND hwnd, const CREATESTRUCTW* create);
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::u16string text;
  HFONT font = nullptr;
  bool placing = false;
  bool sizing = false;  // dragging the grip
  POINT sizingStart{};
  RECT parentStart{};

 private:
  static void place(HWND hwnd);
  static int height(HWND hwnd);
};

}  // namespace platform::controls
