// "msctls_statusbar32": placement along the parent, its text part and the size grip.
#include "controls/StatusBar.h"

#include <commctrl.h>

#include <algorithm>

#include "base/Text.h"
#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

// The grip is a square in the right of the client area; the text part's frame stops short of it.
constexpr int gripSize = 16;

bool hasGrip(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & SBARS_SIZEGRIP; }

RECT gripRect(HWND hwnd) {
  RECT r = clientRect(hwnd);
  return RECT{r.right - gripSize, r.top, r.right, r.bottom};
}

}  // namespace

int StatusBar::height(HWND hwnd) {
  StatusBar* self = ControlWindow<StatusBar>::find(hwnd);
  FontDC dc(hwnd, self ? self->font : nullptr);
  // At least 20 pixels, otherwise the font's height plus 6.
  return std::max(20, fontHeight(dc.get()) + 6);
}

// Spans the parent's client area along its bottom (CCS_BOTTOM, the default) or top edge, at the bar's height.
void StatusBar::place(HWND hwnd) {
  StatusBar* self = ControlWindow<StatusBar>::find(hwnd);
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  HWND parent = GetParent(hwnd);
  // placing stops re-entry: MoveWindow sends WM_SIZE back to this bar, which calls place again.
  if (!self || self->placing || !parent || (style & CCS_NOPARENTALIGN)) return;
  RECT area = clientRect(parent);
  // CCS_NORESIZE keeps the bar's current height instead of the font-based one.
  int h = (style & CCS_NORESIZE) ? clientRect(hwnd).bottom : height(hwnd);
  // Only CCS_TOP in the low two style bits puts the bar at the top; every other value puts it at
  // the bottom.
  int y = (style & 3) == CCS_TOP ? 0 : area.bottom - h;
  self->placing = true;
  MoveWindow(hwnd, 0, y, area.right, h, TRUE);
  // Looked up again because the window may have been destroyed during MoveWindow.
  if ((self = ControlWindow<StatusBar>::find(hwnd))) self->placing = false;
}

void StatusBar::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  fillSysColor(dc, r, COLOR_BTNFACE);
  if (!(GetWindowLongW(hwnd, GWL_STYLE) & CCS_NODIVIDER)) {
    RECT line{r.left, r.top, r.right, r.top + 1};
    fillSysColor(dc, line, COLOR_BTNHIGHLIGHT);
  }
  bool grip = hasGrip(hwnd);
  // The single text part spans the width less the grip, starting 2 pixels below the divider.
  RECT part{r.left, r.top + 2, r.right - (grip ? gripSize : 0), r.bottom};
  drawFrame(dc, part, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT textRect{part.left + 4, part.top + 1, part.right - 2, part.bottom - 1};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  if (grip) {
    // Three diagonal ridges in the bottom-right corner.
    for (int ridge = 0; ridge < 3; ++ridge) {
      // Ridge k is 3 + 4k pixels long, running diagonally from upper right to lower left, each
      // pixel a highlight dot with a shadow dot right of it; e.g. ridge 0 goes from (right - 2,
      // bottom - 4) to (right - 4, bottom - 2).
      for (int i = 0; i < 3 + 4 * ridge; ++i) {
        int x = r.right - 2 - i;
        int y = r.bottom - 2 - (3 + 4 * ridge - 1 - i);
        RECT light{x, y, x + 1, y + 1};
        RECT dark{x + 1, y, x + 2, y + 1};
        fillSysColor(dc, light, COLOR_BTNHIGHLIGHT);
        fillSysColor(dc, dark, COLOR_BTNSHADOW);
      }
    }
  }
}

void StatusBar::onCreate(HWND, const CREATESTRUCTW* create) {
  // The window name given at creation becomes the initial text.
  if (create && create->lpszName) text = create->lpszName;
}

LRESULT StatusBar::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      place(hwnd);
      return 0;
    case WM_SIZE:
      // The parent forwards its own WM_SIZE here (any parameters): follow the parent's client area.
      place(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      place(hwnd);  // the height follows the font
      return 0;
    case WM_SETTEXT:
    case SB_SETTEXTW: {
      // Only part 0 and part 255 are accepted, as the bar has a single part; any other part fails
      // and leaves the text unchanged.
      if (message == SB_SETTEXTW && LOBYTE(wParam) != 0 && LOBYTE(wParam) != 255) return FALSE;  // one part only
      auto source = reinterpret_cast<LPCWSTR>(lParam);
      text = source ? source : u"";
      InvalidateRect(hwnd, nullptr, FALSE);
      // WM_SETTEXT also reaches default handling, so the window's own text matches.
      if (message == WM_SETTEXT) DefWindowProcW(hwnd, message, wParam, lParam);
      return TRUE;
    }
    case WM_GETTEXT:
    case SB_GETTEXTW: {
      auto buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer) return 0;
      size_t count = text.size();
      if (message == WM_GETTEXT) {
        if (wParam == 0) return 0;
        // At most wParam - 1 characters plus the terminator; e.g. a 5-character buffer gets 4.
        // SB_GETTEXTW has no size, so it copies the whole text for part 0 and an empty string for
        // any other part.
        count = std::min<size_t>(count, wParam - 1);
      } else if (LOBYTE(wParam) != 0) {
        count = 0;
      }
      std::copy_n(text.begin(), count, buffer);
      buffer[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text.size());
    case SB_GETTEXTLENGTHW:
      // Only part 0 holds text.
      return LOBYTE(wParam) == 0 ? static_cast<LRESULT>(text.size()) : 0;
    case WM_SETCURSOR: {
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(hwnd, &at);
      RECT grip = gripRect(hwnd);
      // Over the grip the cursor becomes the diagonal sizing arrow; elsewhere default handling
      // picks it.
      if (hasGrip(hwnd) && PtInRect(&grip, at)) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      RECT grip = gripRect(hwnd);
      HWND top = GetAncestor(hwnd, GA_ROOT);
      if (!hasGrip(hwnd) || !PtInRect(&grip, pointFromLParam(lParam)) || !top) return 0;
      sizing = true;
      // The start pointer and top-level window rectangle are kept, so each move sizes from them
      // rather than adding up steps.
      GetCursorPos(&sizingStart);
      GetWindowRect(top, &parentStart);
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (sizing) {
        // The grip sizes the top-level window it belongs to.
        POINT at{};
        GetCursorPos(&at);
        RECT start = parentStart;
        // The top-level window stays at least 100 wide and 60 high; e.g. starting 400 wide and
        // moving the pointer 350 left gives 100.
        int width = std::max<int>(start.right - start.left + at.x - sizingStart.x, 100);
        int height = std::max<int>(start.bottom - start.top + at.y - sizingStart.y, 60);
        SetWindowPos(GetAncestor(hwnd, GA_ROOT), nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (sizing) {
        sizing = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining capture; losing it to any other window ends sizing.
      if (reinterpret_cast<HWND>(lParam) != hwnd) sizing = false;
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls

HWND WINAPI CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id) {
  // The class name is the ANSI constant converted to UTF-16; WS_CHILD is always added and the size
  // left 0, since WM_CREATE places the bar along its parent.
  std::u16string name = platform::toUtf16(STATUSCLASSNAMEA);
  return CreateWindowExW(0, name.c_str(), text, static_cast<DWORD>(style) | WS_CHILD, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}
