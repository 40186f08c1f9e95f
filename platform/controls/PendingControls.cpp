// Entry points whose controls are still being built; they fail quietly until then.
#include <commctrl.h>

#include "core/NonClientParts.h"

int WINAPI SetScrollInfo(HWND, int, LPCSCROLLINFO, BOOL) { return 0; }
BOOL WINAPI GetScrollInfo(HWND, int, LPSCROLLINFO) { return FALSE; }

HWND WINAPI CreateStatusWindowW(LONG, LPCWSTR, HWND, UINT) { return nullptr; }

HWND WINAPI CreateToolbarEx(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, LPCTBBUTTON, int, int, int, int, int,
                            UINT) {
  return nullptr;
}

namespace platform {
void paintScrollBars(HWND, HDC) {}
void trackScrollBar(HWND, int, POINT) {}
}  // namespace platform

namespace platform {
// Called by the window manager before its first class lookup; the control classes register here.
void registerControlClasses();
void registerControlClasses() {}
}  // namespace platform
