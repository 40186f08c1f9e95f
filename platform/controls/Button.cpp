#include "controls/Button.h"

#include "controls/Draw.h"
#include "controls/WindowStates.h"

namespace platform::controls {
namespace {

WindowStates<Button> buttons;

LONG buttonType(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK; }
bool isCheckBox(HWND hwnd) {
  LONG type = buttonType(hwnd);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

void setPushed(HWND hwnd, Button& button, bool pushed) {
  if (button.pushed == pushed) return;
  button.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

constexpr int checkBoxSize = 13;

void drawCheckMark(HDC dc, int left, int top, int sysColor) {
  // A tick in the 9 × 9 inside of the box: down three rows, then up to the top right.
  HBRUSH brush = GetSysColorBrush(sysColor);
  for (int i = 0; i < 7; ++i) {
    int y = i < 3 ? top + 3 + i : top + 5 - (i - 2);
    RECT stroke{left + 1 + i, y, left + 2 + i, y + 3};
    FillRect(dc, &stroke, brush);
  }
}

}  // namespace

void Button::paint(HWND hwnd, Button& button, HDC dc) {
  RECT r = clientRect(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  bool check = isCheckBox(hwnd);
  HBRUSH background = parentBrush(hwnd, dc, check ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN);
  HGDIOBJ oldFont = button.font ? SelectObject(dc, button.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  std::u16string text = windowText(hwnd);
  RECT textRect = r;
  if (check) {
    FillRect(dc, &r, background);
    int top = (r.bottom - r.top - checkBoxSize) / 2;
    RECT box{r.left, top, r.left + checkBoxSize, top + checkBoxSize};
    RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    fillSysColor(dc, inside, button.pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    drawSunken(dc, box);
    if (button.check == BST_CHECKED) drawCheckMark(dc, inside.left, inside.top, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (button.check == BST_INDETERMINATE) {
      RECT mark{inside.left + 2, inside.top + 2, inside.right - 2, inside.bottom - 2};
      fillSysColor(dc, mark, COLOR_GRAYTEXT);
    }
    textRect.left = box.right + 4;
  } else {
    fillSysColor(dc, r, COLOR_BTNFACE);
    RECT face = r;
    if (buttonType(hwnd) == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&face, -1, -1);
    }
    if (button.pushed) {
      drawFrame(dc, face, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
      OffsetRect(&textRect, 1, 1);
    } else {
      drawRaised(dc, face);
    }
  }
  UINT format = DT_SINGLELINE | DT_VCENTER | (check ? DT_LEFT : DT_CENTER);
  if (!enabled) {
    RECT shadow = textRect;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, format);
  if (button.focused) {
    RECT focus = r;
    if (check) {
      RECT measured = textRect;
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
  if (Button* button = buttons.find(hwnd); button && buttonType(hwnd) == BS_AUTOCHECKBOX) {
    button->check = button->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  // The parent may destroy the button while handling this; nothing of it is touched afterwards.
  notifyParent(hwnd, BN_CLICKED);
}

LRESULT CALLBACK Button::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) buttons.create(hwnd);
  Button* button = buttons.find(hwnd);
  if (!button) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      buttons.erase(hwnd);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(hwnd, *button, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_SETFONT:
      button->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(button->font);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      if (!wParam) {
        button->tracking = false;
        button->pushed = false;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      button->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      button->focused = false;
      button->spaceDown = false;
      if (!button->tracking) button->pushed = false;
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
      if (!(button = buttons.find(hwnd))) return 0;  // a focus handler destroyed it
      SetCapture(hwnd);
      button->tracking = true;
      setPushed(hwnd, *button, true);
      return 0;
    case WM_MOUSEMOVE:
      if (button->tracking) {
        RECT r = clientRect(hwnd);
        setPushed(hwnd, *button, PtInRect(&r, pointFromLParam(lParam)));
      }
      return 0;
    case WM_LBUTTONUP:
      if (button->tracking) {
        RECT r = clientRect(hwnd);
        bool inside = PtInRect(&r, pointFromLParam(lParam));
        button->tracking = false;
        setPushed(hwnd, *button, false);
        ReleaseCapture();
        if (inside) click(hwnd);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (button->tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
        button->tracking = false;
        setPushed(hwnd, *button, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        button->spaceDown = true;
        setPushed(hwnd, *button, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && button->spaceDown) {
        button->spaceDown = false;
        setPushed(hwnd, *button, false);
        click(hwnd);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == u' ') return 0;
      break;
    case BM_GETCHECK:
      return isCheckBox(hwnd) ? button->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (isCheckBox(hwnd) && button->check != static_cast<int>(wParam)) {
        button->check = wParam <= BST_INDETERMINATE ? static_cast<int>(wParam) : BST_CHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE:
      return (isCheckBox(hwnd) ? button->check : 0) | (button->pushed ? BST_PUSHED : 0) |
             (button->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      setPushed(hwnd, *button, wParam != 0);
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) click(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
