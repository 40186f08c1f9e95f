// "STATIC": a text label (SS_LEFT, SS_CENTER, SS_RIGHT, SS_CENTERIMAGE) that takes no input.
#pragma once

#include <windows.h>

namespace platform::controls {

class Static {
 public:
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HFONT font = nullptr;
};

}  // namespace platform::controls
