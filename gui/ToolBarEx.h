// A tool bar made with CreateToolbarEx. Not a window object: its window is neither mapped nor subclassed.
#pragma once

#include <span>

#include "Win32Api.h"

class ToolBarEx {
 public:
  ToolBarEx();
  virtual ~ToolBarEx() = default;

  virtual int addStyle(DWORD bits);
  virtual int create(HWND parent, UINT id, int bitmapCount, std::span<TBBUTTON> buttons, int buttonCount);
  // count is both the number of images in the bitmap and the number of buttons.
  virtual int addButtons(std::span<TBBUTTON> buttons, TBADDBITMAP bitmap, UINT count);
  virtual LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND getHwnd() const { return hwnd; }

 protected:
  HWND hwnd = nullptr;
  DWORD style = WS_CHILD | WS_VISIBLE;
};
