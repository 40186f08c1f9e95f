// Entry points whose behaviour is still to come; they fail quietly so callers link and run.
#include <windows.h>
#include <commdlg.h>

HMENU WINAPI CreateMenu() { return nullptr; }
HMENU WINAPI CreatePopupMenu() { return nullptr; }
BOOL WINAPI InsertMenuItemW(HMENU, UINT, BOOL, LPCMENUITEMINFOW) { return FALSE; }
BOOL WINAPI DeleteMenu(HMENU, UINT, UINT) { return FALSE; }
BOOL WINAPI DestroyMenu(HMENU) { return FALSE; }
int WINAPI GetMenuItemCount(HMENU) { return -1; }
BOOL WINAPI IsMenu(HMENU) { return FALSE; }

LRESULT WINAPI DefDlgProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL WINAPI IsDialogMessageW(HWND, struct tagMSG*) { return FALSE; }
HWND WINAPI GetNextDlgTabItem(HWND, HWND, BOOL) { return nullptr; }
HWND WINAPI GetDlgItem(HWND, int) { return nullptr; }

int WINAPI MessageBoxW(HWND, LPCWSTR, LPCWSTR, UINT) { return 0; }

BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW) { return FALSE; }
BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW) { return FALSE; }
DWORD WINAPI CommDlgExtendedError() { return 0; }
