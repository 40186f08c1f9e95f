// Placeholder bodies while the window manager is written.
#include <windows.h>

// Gives each listed user32 and kernel32 entry point a body that ignores its arguments and returns
// a value-initialized result: 0 for integers and atoms, FALSE for BOOL, a null handle for HWND,
// HDC, HMENU and the like, and nothing for the void ones. No call reads or writes through any
// pointer argument, so buffers, rectangles, points and MSG structures stay exactly as the caller
// passed them. No state is kept, so calls may come in any order and repeat without effect. Callers
// that follow the Win32 contract read these results as failure or absence.
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW*) { return {}; }
ATOM WINAPI RegisterClassW(const WNDCLASSW*) { return {}; }
BOOL WINAPI UnregisterClassW(LPCWSTR, HINSTANCE) { return {}; }
BOOL WINAPI GetClassInfoExW(HINSTANCE, LPCWSTR, LPWNDCLASSEXW) { return {}; }
int WINAPI GetClassNameW(HWND, LPWSTR, int) { return {}; }
// A null HWND is CreateWindowExW's failure value, so callers that check the result never go on to
// use a window.
HWND WINAPI CreateWindowExW(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID) { return {}; }
BOOL WINAPI DestroyWindow(HWND) { return {}; }
BOOL WINAPI IsWindow(HWND) { return {}; }
BOOL WINAPI IsChild(HWND, HWND) { return {}; }
LRESULT WINAPI DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return {}; }
LRESULT WINAPI CallWindowProcW(WNDPROC, HWND, UINT, WPARAM, LPARAM) { return {}; }
LONG WINAPI GetWindowLongW(HWND, int) { return {}; }
LONG WINAPI SetWindowLongW(HWND, int, LONG) { return {}; }
LONG_PTR WINAPI GetWindowLongPtrW(HWND, int) { return {}; }
LONG_PTR WINAPI SetWindowLongPtrW(HWND, int, LONG_PTR) { return {}; }
HWND WINAPI GetParent(HWND) { return {}; }
HWND WINAPI SetParent(HWND, HWND) { return {}; }
HWND WINAPI GetAncestor(HWND, UINT) { return {}; }
HWND WINAPI GetWindow(HWND, UINT) { return {}; }
HWND WINAPI GetDesktopWindow(void) { return {}; }
int WINAPI GetDlgCtrlID(HWND) { return {}; }
HWND WINAPI WindowFromPoint(POINT) { return {}; }
HWND WINAPI ChildWindowFromPoint(HWND, POINT) { return {}; }
BOOL WINAPI EnumChildWindows(HWND, WNDENUMPROC, LPARAM) { return {}; }
BOOL WINAPI SetWindowTextW(HWND, LPCWSTR) { return {}; }
int WINAPI GetWindowTextW(HWND, LPWSTR, int) { return {}; }
int WINAPI GetWindowTextLengthW(HWND) { return {}; }
BOOL WINAPI ShowWindow(HWND, int) { return {}; }
BOOL WINAPI IsWindowVisible(HWND) { return {}; }
BOOL WINAPI EnableWindow(HWND, BOOL) { return {}; }
BOOL WINAPI IsWindowEnabled(HWND) { return {}; }
BOOL WINAPI MoveWindow(HWND, int, int, int, int, BOOL) { return {}; }
BOOL WINAPI SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return {}; }
BOOL WINAPI GetClientRect(HWND, LPRECT) { return {}; }
BOOL WINAPI GetWindowRect(HWND, LPRECT) { return {}; }
BOOL WINAPI ScreenToClient(HWND, LPPOINT) { return {}; }
BOOL WINAPI ClientToScreen(HWND, LPPOINT) { return {}; }
int WINAPI MapWindowPoints(HWND, HWND, LPPOINT, UINT) { return {}; }
BOOL WINAPI AdjustWindowRectEx(LPRECT, DWORD, BOOL, DWORD) { return {}; }
BOOL WINAPI AdjustWindowRect(LPRECT, DWORD, BOOL) { return {}; }
int WINAPI GetSystemMetrics(int) { return {}; }
// The rectangle helpers here leave every RECT untouched; IsRectEmpty's 0 reads as not empty and
// PtInRect's 0 as outside.
BOOL WINAPI SetRect(LPRECT, int, int, int, int) { return {}; }
BOOL WINAPI SetRectEmpty(LPRECT) { return {}; }
BOOL WINAPI CopyRect(LPRECT, const RECT*) { return {}; }
BOOL WINAPI IsRectEmpty(const RECT*) { return {}; }
BOOL WINAPI EqualRect(const RECT*, const RECT*) { return {}; }
BOOL WINAPI PtInRect(const RECT*, POINT) { return {}; }
BOOL WINAPI OffsetRect(LPRECT, int, int) { return {}; }
BOOL WINAPI InflateRect(LPRECT, int, int) { return {}; }
BOOL WINAPI IntersectRect(LPRECT, const RECT*, const RECT*) { return {}; }
BOOL WINAPI UnionRect(LPRECT, const RECT*, const RECT*) { return {}; }
BOOL WINAPI SubtractRect(LPRECT, const RECT*, const RECT*) { return {}; }
// SendMessageW yields 0 for every message, which WM_GETTEXT and WM_GETTEXTLENGTH callers read as
// an empty text.
LRESULT WINAPI SendMessageW(HWND, UINT, WPARAM, LPARAM) { return {}; }
BOOL WINAPI PostMessageW(HWND, UINT, WPARAM, LPARAM) { return {}; }
void WINAPI PostQuitMessage(int) {}
// A 0 from GetMessageW is the WM_QUIT signal, so a loop of the form while (GetMessageW(...)) exits
// on its first call without dispatching anything.
BOOL WINAPI GetMessageW(LPMSG, HWND, UINT, UINT) { return {}; }
// PeekMessageW's FALSE means no message is waiting, so polling loops always see an empty queue.
BOOL WINAPI PeekMessageW(LPMSG, HWND, UINT, UINT, UINT) { return {}; }
BOOL WINAPI WaitMessage(void) { return {}; }
BOOL WINAPI TranslateMessage(const MSG*) { return {}; }
LRESULT WINAPI DispatchMessageW(const MSG*) { return {}; }
LONG WINAPI GetMessageTime(void) { return {}; }
DWORD WINAPI GetMessagePos(void) { return {}; }
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE, LPCWSTR) { return {}; }
int WINAPI TranslateAcceleratorW(HWND, HACCEL, LPMSG) { return {}; }
BOOL WINAPI DestroyAcceleratorTable(HACCEL) { return {}; }
// SetTimer's 0 is its failure value; no timer is created here.
UINT_PTR WINAPI SetTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return {}; }
BOOL WINAPI KillTimer(HWND, UINT_PTR) { return {}; }
HWND WINAPI SetFocus(HWND) { return {}; }
HWND WINAPI GetFocus(void) { return {}; }
HWND WINAPI SetActiveWindow(HWND) { return {}; }
HWND WINAPI GetActiveWindow(void) { return {}; }
BOOL WINAPI SetForegroundWindow(HWND) { return {}; }
HWND WINAPI GetForegroundWindow(void) { return {}; }
HWND WINAPI SetCapture(HWND) { return {}; }
BOOL WINAPI ReleaseCapture(void) { return {}; }
HWND WINAPI GetCapture(void) { return {}; }
BOOL WINAPI GetCursorPos(LPPOINT) { return {}; }
BOOL WINAPI SetCursorPos(int, int) { return {}; }
SHORT WINAPI GetKeyState(int) { return {}; }
SHORT WINAPI GetAsyncKeyState(int) { return {}; }
HCURSOR WINAPI SetCursor(HCURSOR) { return {}; }
HCURSOR WINAPI GetCursor(void) { return {}; }
HCURSOR WINAPI LoadCursorW(HINSTANCE, LPCWSTR) { return {}; }
HICON WINAPI LoadIconW(HINSTANCE, LPCWSTR) { return {}; }
BOOL WINAPI DestroyCursor(HCURSOR) { return {}; }
BOOL WINAPI DestroyIcon(HICON) { return {}; }
BOOL WINAPI MessageBeep(UINT) { return {}; }
BOOL WINAPI InvalidateRect(HWND, const RECT*, BOOL) { return {}; }
BOOL WINAPI ValidateRect(HWND, const RECT*) { return {}; }
BOOL WINAPI GetUpdateRect(HWND, LPRECT, BOOL) { return {}; }
BOOL WINAPI UpdateWindow(HWND) { return {}; }
BOOL WINAPI RedrawWindow(HWND, const RECT*, HRGN, UINT) { return {}; }
// BeginPaint gives a null HDC and fills no PAINTSTRUCT, so a paint handler has nothing to draw on.
HDC WINAPI BeginPaint(HWND, LPPAINTSTRUCT) { return {}; }
BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT*) { return {}; }
HDC WINAPI GetDC(HWND) { return {}; }
HDC WINAPI GetWindowDC(HWND) { return {}; }
int WINAPI ReleaseDC(HWND, HDC) { return {}; }
BOOL WINAPI SetMenu(HWND, HMENU) { return {}; }
HMENU WINAPI GetMenu(HWND) { return {}; }
BOOL WINAPI DrawMenuBar(HWND) { return {}; }
HMODULE WINAPI GetModuleHandleW(LPCWSTR) { return {}; }
// GetTickCount stays at 0, so elapsed times computed from it are always zero.
DWORD WINAPI GetTickCount(void) { return {}; }
// Sleep returns at once without waiting.
void WINAPI Sleep(DWORD) {}
// GetLastError always reports 0 and SetLastError discards its value, so an error code set by one
// call is never seen by the next.
DWORD WINAPI GetLastError(void) { return {}; }
void WINAPI SetLastError(DWORD) {}
