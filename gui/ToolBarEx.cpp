// The tool bar made with CreateToolbarEx, and its buttons.
#include "ToolBarEx.h"

#include "CommonControl.h"
#include "ProgrammingError.h"
#include "WindowBase.h"

// Common controls are initialised before any tool bar can be made.
ToolBarEx::ToolBarEx() { CommonControlEx(); }

int ToolBarEx::addStyle(DWORD bits) {
  style |= bits;
  return 0;
}

int ToolBarEx::create(HWND parent, UINT id, int bitmapCount, std::span<TBBUTTON> buttons, int buttonCount) {
  // A second create does nothing and returns 0.
  if (hwnd) return 0;
  // The button images come from the system's standard small colour bitmap. The zero sizes leave
  // the button and bitmap sizes to the control, and the record size is passed so the control reads
  // TBBUTTON in this layout.
  hwnd = CreateToolbarEx(parent, style, id, bitmapCount, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, buttons.data(),
                         buttonCount, 0, 0, 0, 0, sizeof(TBBUTTON));
  rethrowWindowException();
  return hwnd ? 0 : -1;
}

int ToolBarEx::addButtons(std::span<TBBUTTON> buttons, TBADDBITMAP bitmap, UINT count) {
  // Without a window the call returns 0 at once, before the empty-buttons check.
  if (!hwnd) return 0;
  if (buttons.empty()) programmingError("a tool bar given no buttons");
  SendMessageW(hwnd, TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&bitmap));
  SendMessageW(hwnd, TB_ADDBUTTONSW, count, reinterpret_cast<LPARAM>(buttons.data()));
  // The bar is auto-sized after the buttons are added, so it fits them.
  SendMessageW(hwnd, TB_AUTOSIZE, 0, 0);
  rethrowWindowException();
  return 0;
}

LRESULT ToolBarEx::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returns 0 when there is no window.
  return hwnd ? afterHandlers(SendMessageW(hwnd, message, wParam, lParam)) : 0;
}
