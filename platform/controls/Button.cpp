// "BUTTON": drawing, clicks, keys and the check state of push buttons and check boxes.
#include "controls/Button.h"

#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

LONG buttonType(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK; }
// Only these two types take the check-box path in paint, BM_GETCHECK and BM_SETCHECK; every other
// type is handled as a push button.
bool isCheckBox(HWND hwnd) {
  LONG type = buttonType(hwnd);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

// This is the side of the check box in pixels. Its border is 2 pixels, which leaves a 9 × 9
// inside.
constexpr int checkBoxSize = 13;

void drawCheckMark(HDC dc, int left, int top, int sysColor) {
  // A tick in the 9 × 9 inside of the box: down three rows, then up to the top right.
  HBRUSH brush = GetSysColorBrush(sysColor);
  for (int i = 0; i < 7; ++i) {
    // Each step draws a stroke one pixel wide and three tall. For i = 0 to 2, y is top+3, top+4
    // and top+5; for i = 3 to 6, y rises through top+4, top+3, top+2 and top+1.
    int y = i < 3 ? top + 3 + i : top + 5 - (i - 2);
    RECT stroke{left + 1 + i, y, left + 2 + i, y + 3};
    FillRect(dc, &stroke, brush);
  }
}

}  // namespace

void Button::setPushed(HWND hwnd, bool down) {
  // Repaint happens only on a change, so mouse moves that keep the same state draw nothing.
  if (pushed == down) return;
  pushed = down;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Button::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  bool checkBox = isCheckBox(hwnd);
  HBRUSH background = parentBrush(hwnd, dc, checkBox ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  std::u16string text = windowText(hwnd);
  RECT textRect = r;
  if (checkBox) {
    FillRect(dc, &r, background);
    // The box is centred vertically: with a client height of 20, top is (20−13)/2 = 3.
    int top = (r.bottom - r.top - checkBoxSize) / 2;
    RECT box{r.left, top, r.left + checkBoxSize, top + checkBoxSize};
    RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    fillSysColor(dc, inside, pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    drawSunken(dc, box);
    if (check == BST_CHECKED) drawCheckMark(dc, inside.left, inside.top, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (check == BST_INDETERMINATE) {
      // The indeterminate mark is a grey square inset 2 pixels from the 9 × 9 inside, so it is 5 ×
      // 5.
      RECT mark{inside.left + 2, inside.top + 2, inside.right - 2, inside.bottom - 2};
      fillSysColor(dc, mark, COLOR_GRAYTEXT);
    }
    textRect.left = box.right + 4;
  } else {
    fillSysColor(dc, r, COLOR_BTNFACE);
    RECT face = r;
    // The default push button gets a 1-pixel frame, and its raised face is drawn one pixel inside
    // that frame.
    if (buttonType(hwnd) == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&face, -1, -1);
    }
    if (pushed) {
      drawFrame(dc, face, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
      // While pressed, the label moves one pixel down and right.
      OffsetRect(&textRect, 1, 1);
    } else {
      drawRaised(dc, face);
    }
  }
  UINT format = DT_SINGLELINE | DT_VCENTER | (checkBox ? DT_LEFT : DT_CENTER);
  // Disabled text is embossed: a highlight copy is drawn one pixel down and right, then the grey
  // text goes over it.
  if (!enabled) {
    RECT shadow = textRect;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, format);
  if (focused) {
    RECT focus = r;
    if (checkBox) {
      RECT measured = textRect;
      // The label is measured so that the focus rectangle hugs the text, one font height tall and
      // centred, rather than covering the whole control.
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
      focus = {textRect.left - 1, (r.bottom + r.top - fontHeight(dc)) / 2 - 1, measured.right + 1,
               (r.bottom + r.top + fontHeight(dc)) / 2 + 1};
    } else {
      InflateRect(&focus, -4, -4);
    }
    DrawFocusRect(dc, &focus);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

void Button::click(HWND hwnd) {
  if (Button* button = ControlWindow<Button>::find(hwnd); button && buttonType(hwnd) == BS_AUTOCHECKBOX) {
    // Both checked and indeterminate become unchecked; only unchecked becomes checked.
    button->check = button->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  // The parent may destroy the button while handling this; nothing of it is touched afterwards.
  notifyParent(hwnd, BN_CLICKED);
}

LRESULT Button::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      if (!wParam) {
        tracking = pushed = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
      focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      focused = false;
      spaceDown = false;
      // A keyboard press ends with the focus, but a mouse press keeps the pushed look until
      // release or loss of capture.
      if (!tracking) pushed = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: {
      LONG type = buttonType(hwnd);
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      // SetFocus sends focus messages whose handlers may destroy this window, so the control is
      // looked up again before its state is used.
      if (!ControlWindow<Button>::find(hwnd)) return 0;  // a focus handler destroyed it
      SetCapture(hwnd);
      tracking = true;
      setPushed(hwnd, true);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking) {
        RECT r = clientRect(hwnd);
        // Dragging out of the button lifts it and dragging back presses it, because pushed follows
        // whether the pointer is inside.
        setPushed(hwnd, PtInRect(&r, pointFromLParam(lParam)));
      }
      return 0;
    case WM_LBUTTONUP:
      if (tracking) {
        RECT r = clientRect(hwnd);
        bool inside = PtInRect(&r, pointFromLParam(lParam));
        // Tracking is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that release sends
        // does nothing.
        tracking = false;
        setPushed(hwnd, false);
        ReleaseCapture();
        if (inside) click(hwnd);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken by another window ends the press without a click.
      if (tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
        tracking = false;
        setPushed(hwnd, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        spaceDown = true;
        setPushed(hwnd, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      // A release clicks only if this button saw the press; WM_KILLFOCUS clears spaceDown, so a
      // space pressed before the focus moved here does not click.
      if (wParam == VK_SPACE && spaceDown) {
        spaceDown = false;
        setPushed(hwnd, false);
        click(hwnd);
        return 0;
      }
      break;
    case WM_CHAR:
      // The space character is consumed here, since the key messages already handle it.
      if (wParam == u' ') return 0;
      break;
    case BM_GETCHECK:
      return isCheckBox(hwnd) ? check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (isCheckBox(hwnd) && check != static_cast<int>(wParam)) {
        // Values above BST_INDETERMINATE become BST_CHECKED, so wParam 5 checks the box.
        check = wParam <= BST_INDETERMINATE ? static_cast<int>(wParam) : BST_CHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE:
      return (isCheckBox(hwnd) ? check : 0) | (pushed ? BST_PUSHED : 0) |
             (focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      setPushed(hwnd, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // The type bits only: the dialog manager moves the default border between push buttons.
      const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
      // The high word of the style (the WS_ flags) is kept, and the low word is replaced with
      // wParam; a nonzero lParam repaints the button.
      SetWindowLongPtrW(hwnd, GWL_STYLE, (style & ~LONG_PTR{0xFFFF}) | (wParam & 0xFFFF));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      // A disabled button ignores BM_CLICK.
      if (IsWindowEnabled(hwnd)) click(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
