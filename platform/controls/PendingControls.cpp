// Entry points whose controls are still being built; they fail quietly until then.
#include <commctrl.h>


HWND WINAPI CreateToolbarEx(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, LPCTBBUTTON, int, int, int, int, int,
                            UINT) {
  return nullptr;
}

