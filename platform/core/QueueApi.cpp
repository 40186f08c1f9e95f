// user32's messaging, timer, input-state, focus, capture, cursor and beep calls.
#include "base/Seams.h"
#include "core/MessageQueue.h"
#include "core/WindowManager.h"

using platform::MessageQueue;
using platform::Window;
using platform::WindowManager;

namespace {

WindowManager& wm() { return WindowManager::instance(); }
MessageQueue& queue() { return MessageQueue::instance(); }

// The handle of a shared cursor is the address of its entry in `cursors`.
struct SharedCursor {
  WORD id;
  platform::CursorShape shape;
};

// The system's shared cursors and icons: LoadCursorW/LoadIconW hand out their addresses.
const SharedCursor cursors[] = {
    {32512, platform::CursorShape::Arrow},    {32513, platform::CursorShape::IBeam},
    {32514, platform::CursorShape::Wait},     {32515, platform::CursorShape::Cross},
    {32516, platform::CursorShape::UpArrow},  {32642, platform::CursorShape::SizeNWSE},
    {32643, platform::CursorShape::SizeNESW}, {32644, platform::CursorShape::SizeWE},
    {32645, platform::CursorShape::SizeNS},   {32646, platform::CursorShape::SizeAll},
    {32648, platform::CursorShape::No},       {32649, platform::CursorShape::Hand},
};
// Icon handles are likewise the addresses of these entries.
const WORD icons[] = {32512, 32513, 32514, 32515, 32516};

HCURSOR currentCursor = nullptr;

// Handles are compared by address, so anything not returned by `LoadCursorW` gives null.
const SharedCursor* sharedCursor(HCURSOR c) {
  for (const SharedCursor& s : cursors)
    if (reinterpret_cast<HCURSOR>(const_cast<SharedCursor*>(&s)) == c) return &s;
  return nullptr;
}

bool sharedIcon(HICON icon) {
  for (const WORD& i : icons)
    if (reinterpret_cast<HICON>(const_cast<WORD*>(&i)) == icon) return true;
  return false;
}

}  // namespace

// Unknown windows give 0. Known ones are called directly, without going through the queue.
LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = wm().find(hwnd);
  return w ? wm().call(w, message, wParam, lParam) : 0;
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return queue().post(hwnd, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) { queue().postQuit(exitCode); }

// A bad filter's -1 is passed through. WM_QUIT ends the loop with FALSE, and every other message
// gives TRUE.
BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  if (queue().get(*msg, hwnd, filterMin, filterMax, true, true) < 0) return -1;
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

// Only the PM_REMOVE bit is consulted, and a bad filter reads as FALSE.
BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  return queue().get(*msg, hwnd, filterMin, filterMax, false, (remove & PM_REMOVE) != 0) > 0 ? TRUE : FALSE;
}

// Waiting without removing leaves the message for the next retrieval.
BOOL WINAPI WaitMessage(void) {
  MSG msg;
  return queue().get(msg, nullptr, 0, 0, true, false) > 0 ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) { return msg ? queue().translate(*msg) : FALSE; }

LRESULT WINAPI DispatchMessageW(const MSG* msg) { return msg ? queue().dispatch(*msg) : 0; }

LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(queue().lastMessage().time); }

// MAKELONG keeps only the low 16 bits of each coordinate. For example, x = -5 is stored as 0xFFFB.
DWORD WINAPI GetMessagePos(void) {
  const POINT p = queue().lastMessage().pt;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

// The program has no resources, so there is never a table to load or to translate with.
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE, LPCWSTR) { return nullptr; }
int WINAPI TranslateAcceleratorW(HWND, HACCEL, LPMSG) { return 0; }
BOOL WINAPI DestroyAcceleratorTable(HACCEL) { return FALSE; }

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  return queue().setTimer(hwnd, id, elapse, proc);
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) { return queue().killTimer(hwnd, id); }

HWND WINAPI SetFocus(HWND hwnd) { return wm().setFocus(hwnd); }
HWND WINAPI GetFocus(void) { return wm().focus(); }

// A child handle activates its top-level ancestor. An unknown handle changes nothing and returns
// null.
HWND WINAPI SetActiveWindow(HWND hwnd) {
  const HWND previous = wm().active();
  Window* w = wm().find(hwnd);
  if (!w) return nullptr;
  wm().activate(wm().topLevelOf(w), WA_ACTIVE);
  return previous;
}

HWND WINAPI GetActiveWindow(void) { return wm().active(); }
// TRUE when some window was active before, or when `hwnd` is active afterwards.
BOOL WINAPI SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || wm().active() == hwnd; }
HWND WINAPI GetForegroundWindow(void) { return wm().active(); }

HWND WINAPI SetCapture(HWND hwnd) { return wm().setCapture(hwnd); }
BOOL WINAPI ReleaseCapture(void) { return wm().releaseCapture(); }
HWND WINAPI GetCapture(void) { return wm().capture(); }

BOOL WINAPI GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = queue().cursor();
  return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
  queue().setCursorPos(POINT{x, y});
  return TRUE;
}

SHORT WINAPI GetKeyState(int virtualKey) { return queue().keyState(virtualKey); }
// Both calls return the queue's recorded key state.
SHORT WINAPI GetAsyncKeyState(int virtualKey) { return queue().keyState(virtualKey); }

// Any handle is stored, but only shared cursors change the backend's pointer.
HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  const HCURSOR previous = currentCursor;
  currentCursor = cursor;
  if (const SharedCursor* s = sharedCursor(cursor)) platform::backend().setCursor(s->shape);
  return previous;
}

HCURSOR WINAPI GetCursor(void) { return currentCursor; }

// Only integer ids with a null instance are looked up; anything else gives null.
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (const SharedCursor& s : cursors)
    if (s.id == id) return reinterpret_cast<HCURSOR>(const_cast<SharedCursor*>(&s));
  return nullptr;
}

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (const WORD& i : icons)
    if (i == id) return reinterpret_cast<HICON>(const_cast<WORD*>(&i));
  return nullptr;
}

// Shared cursors and icons are never destroyed; there are no others.
BOOL WINAPI DestroyCursor(HCURSOR cursor) { return sharedCursor(cursor) ? TRUE : FALSE; }
BOOL WINAPI DestroyIcon(HICON icon) { return sharedIcon(icon) ? TRUE : FALSE; }

// The counter is raised before the backend beeps. The beep type is ignored.
BOOL WINAPI MessageBeep(UINT) {
  ++platform::seams::beeps;
  platform::backend().beep();
  return TRUE;
}
