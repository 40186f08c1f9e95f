// "msctls_updown32": a pair of arrows that step a position within a range and report each step.
#pragma once

#include <windows.h>

namespace platform::controls {

class UpDown {
 public:
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  enum class Part { none, up, down };  // up is the top (or right, with UDS_HORZ) arrow

  int upEnd = 0;    // the position the up arrow moves toward
  int downEnd = 100;
  int pos = 0;
  Part held = Part::none;  // arrow under a press that has not been released
  bool pressedLook = false;
  int repeats = 0;

 private:
  static void step(HWND hwnd);
  static void release(HWND hwnd);
  static Part partAt(HWND hwnd, POINT point);
};

}  // namespace platform::controls
