// "ToolbarWindow32": a row of image buttons that send WM_COMMAND when clicked.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

namespace platform::controls {

class Toolbar {
 public:
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  struct ImageSource {
    HBITMAP bitmap = nullptr;  // null: the layer's standard small images
    int count = 0;
  };

  std::vector<TBBUTTON> buttons;
  std::vector<ImageSource> images;
  SIZE buttonSize{23, 22};
  SIZE imageSize{16, 15};
  int pressed = -1;  // button under a press
  bool pressedLook = false;

 private:
  TBBUTTON* byCommand(int command);
  RECT buttonRect(size_t index) const;
  int buttonAt(POINT point) const;
  void autoSize(HWND hwnd) const;
  void drawImage(HDC dc, int image, int x, int y, bool enabled) const;
};

}  // namespace platform::controls
