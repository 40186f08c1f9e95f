// Placeholder bodies so the tree links while the drawing code is written.
#include "gdi/Surface.h"

#include <algorithm>

namespace platform {

// Negative sizes clamp to 0; the pixels are cleared to 0 and the whole surface is marked dirty.
void Surface::resize(int newWidth, int newHeight) {
  width = std::max(0, newWidth);
  height = std::max(0, newHeight);
  pixels.assign(static_cast<size_t>(width) * height, 0);
  dirty = RECT{0, 0, width, height};
}

void Surface::markDirty(const RECT& area) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  // An empty dirty area is replaced, not merged: merging {0,0,0,0} with {5,5,10,10} by min/max
  // would give {0,0,10,10}.
  if (dirty.left >= dirty.right || dirty.top >= dirty.bottom) {
    dirty = area;
    return;
  }
  dirty.left = std::min(dirty.left, area.left);
  dirty.top = std::min(dirty.top, area.top);
  dirty.right = std::max(dirty.right, area.right);
  dirty.bottom = std::max(dirty.bottom, area.bottom);
}

// Reading and clearing happen together, so each change is reported once.
RECT Surface::takeDirty() {
  RECT r = dirty;
  dirty = RECT{0, 0, 0, 0};
  return r;
}

// Returns null whatever it is given, so no surface DC is made.
HDC createSurfaceDC(std::shared_ptr<Surface>, POINT, ClipRects) { return nullptr; }
BOOL releaseSurfaceDC(HDC) { return FALSE; }

}  // namespace platform

// These gdi32 and user32 entry points ignore their arguments and return null, FALSE, 0 or
// CLR_INVALID.
HDC WINAPI CreateCompatibleDC(HDC) { return nullptr; }
// DeleteDC reports FALSE for every handle, so no DC is freed through it.
BOOL WINAPI DeleteDC(HDC) { return FALSE; }
int WINAPI IntersectClipRect(HDC, int, int, int, int) { return 0; }
// No stock lookup is made here, so GetStockObject yields null for every index, including those
// GdiObjects fills.
HGDIOBJ WINAPI GetStockObject(int) { return nullptr; }
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return nullptr; }
BOOL WINAPI DeleteObject(HGDIOBJ) { return FALSE; }
HGDIOBJ WINAPI GetCurrentObject(HDC, UINT) { return nullptr; }
DWORD WINAPI GetObjectType(HGDIOBJ) { return 0; }
int WINAPI GetObjectW(HGDIOBJ, int, LPVOID) { return 0; }
// CreateSolidBrush and CreatePen return null without adding anything to the handle table.
HBRUSH WINAPI CreateSolidBrush(COLORREF) { return nullptr; }
HPEN WINAPI CreatePen(int, int, COLORREF) { return nullptr; }
HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO*, UINT, void** bits, HANDLE, DWORD) {
  // The out pointer is cleared, so a caller that tests *bits sees no pixel memory.
  if (bits) *bits = nullptr;
  return nullptr;
}
HBITMAP WINAPI CreateCompatibleBitmap(HDC, int, int) { return nullptr; }
BOOL WINAPI BitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) { return FALSE; }
BOOL WINAPI StretchBlt(HDC, int, int, int, int, HDC, int, int, int, int, DWORD) { return FALSE; }
BOOL WINAPI PatBlt(HDC, int, int, int, int, DWORD) { return FALSE; }
COLORREF WINAPI SetPixel(HDC, int, int, COLORREF) { return CLR_INVALID; }
COLORREF WINAPI GetPixel(HDC, int, int) { return CLR_INVALID; }
BOOL WINAPI Rectangle(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI MoveToEx(HDC, int, int, LPPOINT) { return FALSE; }
BOOL WINAPI LineTo(HDC, int, int) { return FALSE; }
int WINAPI SetBkMode(HDC, int) { return 0; }
int WINAPI GetBkMode(HDC) { return 0; }
COLORREF WINAPI SetBkColor(HDC, COLORREF) { return CLR_INVALID; }
COLORREF WINAPI GetBkColor(HDC) { return CLR_INVALID; }
COLORREF WINAPI SetTextColor(HDC, COLORREF) { return CLR_INVALID; }
COLORREF WINAPI GetTextColor(HDC) { return CLR_INVALID; }
HFONT WINAPI CreateFontIndirectW(const LOGFONTW*) { return nullptr; }
HFONT WINAPI CreateFontW(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                         DWORD, LPCWSTR) {
  return nullptr;
}
// Text output and measuring fail, leaving untouched any SIZE or TEXTMETRICW they are given.
BOOL WINAPI TextOutW(HDC, int, int, LPCWSTR, int) { return FALSE; }
BOOL WINAPI GetTextExtentPoint32W(HDC, LPCWSTR, int, LPSIZE) { return FALSE; }
BOOL WINAPI GetTextMetricsW(HDC, LPTEXTMETRICW) { return FALSE; }
int WINAPI FillRect(HDC, const RECT*, HBRUSH) { return 0; }
int WINAPI FrameRect(HDC, const RECT*, HBRUSH) { return 0; }
BOOL WINAPI InvertRect(HDC, const RECT*) { return FALSE; }
BOOL WINAPI DrawFocusRect(HDC, const RECT*) { return FALSE; }
BOOL WINAPI DrawEdge(HDC, LPRECT, UINT, UINT) { return FALSE; }
int WINAPI DrawTextW(HDC, LPCWSTR, int, LPRECT, UINT) { return 0; }
DWORD WINAPI GetSysColor(int) { return 0; }
// Returns null without asking GdiObjects for its cached system-colour brushes.
HBRUSH WINAPI GetSysColorBrush(int) { return nullptr; }
