// Drawing and small window services shared by the control classes: a flat classic look in system colours.
#pragma once

#include <windows.h>

#include <string>

namespace platform::controls {

enum class Arrow { up, down, left, right };

void fillSysColor(HDC dc, const RECT& rect, int sysColor);
// A one-pixel frame: `topLeft` colour on the top and left edges, `bottomRight` on the others.
void drawFrame(HDC dc, const RECT& rect, int topLeft, int bottomRight);
void drawRaised(HDC dc, const RECT& rect);
void drawSunken(HDC dc, const RECT& rect);
// A solid triangle pointing `direction`, centred in `rect`.
void drawArrow(HDC dc, const RECT& rect, Arrow direction, int sysColor);
// A raised button face with an arrow, sunk and shifted while pressed.
void drawArrowButton(HDC dc, const RECT& rect, Arrow direction, bool pressed, bool enabled);

int textWidth(HDC dc, const std::u16string& text, size_t count);
int fontHeight(HDC dc);

std::u16string windowText(HWND hwnd);
RECT clientRect(HWND hwnd);
POINT pointFromLParam(LPARAM lParam);
// WM_COMMAND with the control's id and `code` to its parent.
void notifyParent(HWND control, WORD code);
// The brush the parent picks for the control (WM_CTLCOLOR*), with `dc` prepared for the default colours.
HBRUSH parentBrush(HWND control, HDC dc, UINT ctlColorMessage);


// The window's DC with `font` selected (when given), for measuring text outside WM_PAINT.
class FontDC {
 public:
  FontDC(HWND hwnd, HFONT font);
  ~FontDC();
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC get() const { return dc; }

 private:
  HWND hwnd;
  HDC dc;
  HGDIOBJ oldFont = nullptr;
};

}  // namespace platform::controls
