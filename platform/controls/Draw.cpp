// The classic look shared by the controls: frames, arrow buttons, text in system colours.
#include "controls/Draw.h"

#include <algorithm>

namespace platform::controls {

void fillSysColor(HDC dc, const RECT& rect, int sysColor) { FillRect(dc, &rect, GetSysColorBrush(sysColor)); }

// The top and left strips stop one pixel short, so the top-right and bottom-left corner pixels
// take the `bottomRight` colour.
void drawFrame(HDC dc, const RECT& r, int topLeft, int bottomRight) {
  HBRUSH light = GetSysColorBrush(topLeft);
  HBRUSH dark = GetSysColorBrush(bottomRight);
  RECT top{r.left, r.top, r.right - 1, r.top + 1};
  RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
  RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
  RECT right{r.right - 1, r.top, r.right, r.bottom};
  FillRect(dc, &top, light);
  FillRect(dc, &left, light);
  FillRect(dc, &bottom, dark);
  FillRect(dc, &right, dark);
}

// Two nested one-pixel frames, the lighter colours on the top left; drawSunken below puts the
// darker ones there instead.
void drawRaised(HDC dc, const RECT& r) {
  drawFrame(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  drawFrame(dc, inner, COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

void drawSunken(HDC dc, const RECT& r) {
  drawFrame(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  drawFrame(dc, inner, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void drawArrow(HDC dc, const RECT& r, Arrow direction, int sysColor) {
  HBRUSH brush = GetSysColorBrush(sysColor);
  bool vertical = direction == Arrow::up || direction == Arrow::down;
  int across = vertical ? r.right - r.left : r.bottom - r.top;
  int along = vertical ? r.bottom - r.top : r.right - r.left;
  // Base of 2·n − 1 pixels, n rows deep, fitted to the smaller side.
  int n = std::max(1, std::min((across - 2) / 2, along - 2) / 2 + 1);
  // At most four rows, so the base is at most seven pixels. For example, a 16×8 rect pointing up
  // gives min(7, 6) / 2 + 1 = 4 rows.
  n = std::min(n, 4);
  int cx = (r.left + r.right) / 2;
  int cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < n; ++i) {
    // For up and left, row i reaches i pixels either side of the centre, so the tip comes first.
    // Down and right count back from n − 1.
    int half = (direction == Arrow::up || direction == Arrow::left) ? i : n - 1 - i;
    RECT line;
    if (vertical) {
      // Rows start n / 2 before the centre, which keeps the triangle centred along its axis.
      int y = cy - n / 2 + i;
      line = {cx - half, y, cx + half + 1, y + 1};
    } else {
      int x = cx - n / 2 + i;
      line = {x, cy - half, x + 1, cy + half + 1};
    }
    FillRect(dc, &line, brush);
  }
}

void drawArrowButton(HDC dc, const RECT& r, Arrow direction, bool pressed, bool enabled) {
  fillSysColor(dc, r, COLOR_BTNFACE);
  RECT glyph = r;
  // Pressed: a flat shadow frame, and the glyph shifted one pixel down and right.
  if (pressed) {
    drawFrame(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    OffsetRect(&glyph, 1, 1);
  } else {
    drawRaised(dc, r);
  }
  // Disabled: a highlight copy one pixel lower right, under the grey arrow, gives the etched look.
  if (!enabled) {
    RECT shadow = glyph;
    OffsetRect(&shadow, 1, 1);
    drawArrow(dc, shadow, direction, COLOR_BTNHIGHLIGHT);
  }
  drawArrow(dc, glyph, direction, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

int textWidth(HDC dc, const std::u16string& text, size_t count) {
  // A count of zero returns without asking GDI; a count past the end is cut to the text's length.
  if (count == 0) return 0;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(std::min(count, text.size())), &size);
  return size.cx;
}

int fontHeight(HDC dc) {
  TEXTMETRICW metrics{};
  // 16 when the metrics can't be read.
  if (!GetTextMetricsW(dc, &metrics)) return 16;
  return metrics.tmHeight;
}

std::u16string windowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  // One unit more for the terminating null. The string is then cut to what was copied, and is
  // empty if nothing was.
  std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
  int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

RECT clientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

POINT pointFromLParam(LPARAM lParam) {
  // Through SHORT, so coordinates left of or above the client area, as arrive under mouse capture,
  // stay negative.
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

void notifyParent(HWND control, WORD code) {
  SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

HBRUSH parentBrush(HWND control, HDC dc, UINT ctlColorMessage) {
  bool edit = ctlColorMessage == WM_CTLCOLOREDIT;
  SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  HWND parent = GetParent(control);
  auto brush = reinterpret_cast<HBRUSH>(
      parent ? SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control))
             : 0);
  return brush ? brush : GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE);
}

FontDC::FontDC(HWND window, HFONT font) : hwnd(window), dc(GetDC(window)) {
  // The font is selected only on a DC that was obtained; the destructor puts back the previous
  // font before releasing the DC.
  if (dc && font) oldFont = SelectObject(dc, font);
}

FontDC::~FontDC() {
  if (!dc) return;
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::controls
