// Small pieces that the viewer's window classes share.
#pragma once

#include "GdiObject.h"
#include "Win32Api.h"

// The style of every child panel and field of the viewer.
constexpr UINT CHILD_STYLE = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The parts of a class record the viewer's classes set; style, extra bytes and menu name stay 0.
inline void describeWindowClass(WNDCLASSEXW& wc, HICON icon, HBRUSH background) {
  wc.hIcon = icon;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
}

// Messages that the viewer's panels and main window take without doing anything: moves, sizes (the
// framework has laid the children out already) and the mouse messages 0x200 to 0x206.
inline bool isIgnoredPanelMessage(UINT message) {
  return message == WM_MOVE || message == WM_SIZE || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK);
}

// Validates the window without drawing: the class background and the children cover it.
inline void paintNothing(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}
