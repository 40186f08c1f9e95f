// "STATIC": the label drawn by its alignment style.
#include "controls/Static.h"

#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
void Static::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  // The background comes from the parent's WM_CTLCOLORSTATIC brush, so the label blends into its
  // parent.
  FillRect(dc, &r, parentBrush(hwnd, dc, WM_CTLCOLORSTATIC));
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // DT_NOPREFIX draws '&' as is, not as a mnemonic underline.
  UINT format = DT_NOPREFIX;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_LEFT; break;
  }
  // SS_CENTERIMAGE gives one line centered vertically; otherwise the text wraps at words from the
  // top.
  format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::u16string text = windowText(hwnd);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  if (oldFont) SelectObject(dc, oldFont);
}

LRESULT Static::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks fall through to the parent
    case WM_SETTEXT: {
      // The default handler stores the text first, so the repaint shows the new text.
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_GETDLGCODE:
      return DLGC_STATIC;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
