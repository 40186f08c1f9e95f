// "BUTTON": push button, check box and auto check box.
#pragma once

#include <windows.h>

namespace platform::controls {

class Button {
 public:
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HFONT font = nullptr;
  int check = BST_UNCHECKED;
  bool pushed = false;    // drawn pressed
  bool tracking = false;  // mouse held since a press on the button
  bool spaceDown = false;
  bool focused = false;

 private:
  static void click(HWND hwnd);
  void setPushed(HWND hwnd, bool pushed);
};

}  // namespace platform::controls
