// Entry points whose behaviour is still to come; they fail quietly so callers link and run.
#include <windows.h>
#include <commdlg.h>

LRESULT WINAPI DefDlgProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL WINAPI IsDialogMessageW(HWND, struct tagMSG*) { return FALSE; }
HWND WINAPI GetNextDlgTabItem(HWND, HWND, BOOL) { return nullptr; }
HWND WINAPI GetDlgItem(HWND, int) { return nullptr; }

int WINAPI MessageBoxW(HWND, LPCWSTR, LPCWSTR, UINT) { return 0; }

BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW) { return FALSE; }
BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW) { return FALSE; }
DWORD WINAPI CommDlgExtendedError() { return 0; }
