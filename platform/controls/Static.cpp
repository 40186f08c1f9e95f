#include "controls/Static.h"

#include "controls/Draw.h"
#include "controls/WindowStates.h"

namespace platform::controls {
namespace {
WindowStates<Static> statics;

void paint(HWND hwnd, const Static& label, HDC dc) {
  RECT r = clientRect(hwnd);
  FillRect(dc, &r, parentBrush(hwnd, dc, WM_CTLCOLORSTATIC));
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  UINT format = DT_NOPREFIX;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_LEFT; break;
  }
  format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  HGDIOBJ oldFont = label.font ? SelectObject(dc, label.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::u16string text = windowText(hwnd);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  if (oldFont) SelectObject(dc, oldFont);
}
}  // namespace

LRESULT CALLBACK Static::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) statics.create(hwnd);
  Static* label = statics.find(hwnd);
  if (!label) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      statics.erase(hwnd);
      break;
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks fall through to the parent
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(hwnd, *label, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      label->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(label->font);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
