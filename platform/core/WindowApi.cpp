// user32's window calls: creation, the tree, window longs, text, visibility, geometry, the menu bar slot.
#include "core/Painter.h"
#include "core/WindowManager.h"

#include <algorithm>
#include <cstring>

using platform::Painter;
using platform::Window;
using platform::WindowManager;

namespace {

// Every call below goes through the one WindowManager instance; find turns a handle into its
// Window and yields null for an unknown handle.
WindowManager& wm() { return WindowManager::instance(); }

// The desktop is no window of ours; its handle only answers geometry questions.
const HWND desktopHandle = reinterpret_cast<HWND>(std::uintptr_t{0x10010});

// The desktop's window and client rectangles are both the whole screen at origin (0,0).
RECT screenRect() {
  const SIZE s = platform::backend().screenSize();
  return RECT{0, 0, s.cx, s.cy};
}

// Reads sizeof(T) bytes at offset from the window's extra bytes and refuses any access that would
// pass the end: with 8 extra bytes a LONG reads at 4 but not at 5; memcpy allows unaligned
// offsets.
template <typename T>
bool readExtra(const Window* w, int offset, T& out) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > w->extra.size()) return false;
  std::memcpy(&out, w->extra.data() + offset, sizeof(T));
  return true;
}

// Same bounds rule as readExtra; on failure nothing is written.
template <typename T>
bool writeExtra(Window* w, int offset, T value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > w->extra.size()) return false;
  std::memcpy(w->extra.data() + offset, &value, sizeof(T));
  return true;
}

// Named slots for negative indexes; GWLP_HWNDPARENT reports the parent for a child and the owner
// for a top-level window, and unknown indexes give 0.
LONG_PTR getLong(const Window* w, int index) {
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : w->owner);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    default: return 0;
  }
}

// Sets a named slot; returns the previous value.
LONG_PTR setLong(Window* w, int index, LONG_PTR value) {
  // The old value is read before the switch, so the return is the value before the change.
  const LONG_PTR old = getLong(w, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); break;
    case GWLP_HWNDPARENT:
      // Only a top-level window's owner changes here; a child's parent stays as it is, and
      // SetParent is what moves a child.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      break;
    default: SetLastError(1413); return 0;  // invalid index
  }
  return old;
}

// Descends only when the point lies in w's client area, into the first visible child in children
// order whose window rect holds it; a point on w's frame, or in no child, returns w itself.
Window* deepestAt(Window* w, POINT screen) {
  const POINT o = wm().clientOriginOnScreen(w);
  const RECT client{o.x, o.y, o.x + w->clientWidth(), o.y + w->clientHeight()};
  if (PtInRect(&client, screen))
    for (Window* c : w->children) {
      if (!c->visibleFlag()) continue;
      const RECT r = wm().windowRectOnScreen(c);
      if (PtInRect(&r, screen)) return deepestAt(c, screen);
    }
  return w;
}

}  // namespace

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return wm().create(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd) { return wm().destroy(hwnd); }

BOOL WINAPI IsWindow(HWND hwnd) { return wm().find(hwnd) ? TRUE : FALSE; }

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* p = wm().find(parent);
  Window* w = wm().find(hwnd);
  // A window is not its own child; isDescendant(p, w) decides the rest.
  return p && w && w != p && wm().isDescendant(p, w) ? TRUE : FALSE;
}

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
  Window* w = wm().find(hwnd);
  if (!w) return 0;
  // Non-negative indexes address the window's extra bytes; an out-of-range offset gives 0, the
  // same as a stored zero.
  if (index >= 0) {
    LONG value = 0;
    return readExtra(w, index, value) ? value : 0;
  }
  // A procedure address does not fit a LONG here; GetWindowLongPtrW gives it.
  if (index == GWL_WNDPROC) return 0;
  return static_cast<LONG>(getLong(w, index));
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
  Window* w = wm().find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    // The old value is read first; when the offset is out of range both the read and the write
    // fail and 0 is returned.
    LONG old = 0;
    readExtra(w, index, old);
    return writeExtra(w, index, value) ? old : 0;
  }
  if (index == GWL_WNDPROC) return 0;
  return static_cast<LONG>(setLong(w, index, value));
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = wm().find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    // Reads a full LONG_PTR, so the offset needs sizeof(LONG_PTR) bytes left, more than
    // GetWindowLongW needs on 64-bit targets.
    LONG_PTR value = 0;
    return readExtra(w, index, value) ? value : 0;
  }
  return getLong(w, index);
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = wm().find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    LONG_PTR old = 0;
    readExtra(w, index, old);
    return writeExtra(w, index, value) ? old : 0;
  }
  return setLong(w, index, value);
}

HWND WINAPI GetParent(HWND hwnd) {
  Window* w = wm().find(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent->handle;
  // A child gives its parent, a WS_POPUP window its owner, and any other top-level window null.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
  Window* w = wm().find(child);
  Window* p = wm().find(newParent);
  // Top-level windows cannot be re-parented here, and moving w under one of its own descendants is
  // refused, since that would form a cycle in the tree.
  if (!w || !p || !w->parent || wm().isDescendant(w, p)) return nullptr;
  Window* old = w->parent;
  if (old == p) return old->handle;
  // The old area is invalidated in the old parent before w is unlinked; w->rect is kept, so w sits
  // at the same offset in the new parent's client area, appended last among its children.
  if (w->visibleFlag()) Painter::invalidateBeneath(old, w->rect);
  std::erase(old->children, w);
  p->children.push_back(w);
  w->parent = p;
  if (w->visibleFlag()) Painter::invalidateEverything(w);
  return old->handle;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window* w = wm().find(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    // A top-level window's parent is reported as the desktop handle.
    case GA_PARENT: return w->parent ? w->parent->handle : desktopHandle;
    case GA_ROOT: return wm().topLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      // Climbs from the top-level ancestor through owners until an owner handle no longer names a
      // live window.
      Window* top = wm().topLevelOf(w);
      while (Window* owner = wm().find(top->owner)) top = owner;
      return top->handle;
    }
    default: return nullptr;
  }
}

HWND WINAPI GetWindow(HWND hwnd, UINT command) {
  Window* w = wm().find(hwnd);
  if (!w) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (command == GW_OWNER) return w->parent ? nullptr : w->owner;
  // Top-level windows use the manager's topLevels list as their siblings; GW_HWNDNEXT on the last
  // sibling or GW_HWNDPREV on the first gives null.
  const std::vector<Window*>& siblings = w->parent ? w->parent->children : wm().topLevels();
  if (siblings.empty()) return nullptr;
  const auto at = std::find(siblings.begin(), siblings.end(), w);
  switch (command) {
    case GW_HWNDFIRST: return siblings.front()->handle;
    case GW_HWNDLAST: return siblings.back()->handle;
    case GW_HWNDNEXT: return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : (*(at + 1))->handle;
    case GW_HWNDPREV: return (at == siblings.begin() || at == siblings.end()) ? nullptr : (*(at - 1))->handle;
    default: return nullptr;
  }
}

HWND WINAPI GetDesktopWindow(void) { return desktopHandle; }

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = wm().find(hwnd);
  // Only child windows report an ID; top-level windows give 0.
  return w && w->parent ? static_cast<int>(w->id) : 0;
}

HWND WINAPI WindowFromPoint(POINT screen) {
  // The first visible top-level window in topLevels order whose window rect holds the point wins,
  // and deepestAt then finds the child under it.
  for (Window* top : wm().topLevels()) {
    if (!top->visibleFlag()) continue;
    const RECT r = wm().windowRectOnScreen(top);
    if (PtInRect(&r, screen)) return deepestAt(top, screen)->handle;
  }
  return nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  Window* p = wm().find(parent);
  if (!p) return nullptr;
  const RECT client{0, 0, p->clientWidth(), p->clientHeight()};
  if (!PtInRect(&client, clientPoint)) return nullptr;
  // Tests every child, hidden or not, against its rect in the parent's client coordinates; the
  // first match wins, no match returns the parent itself, and a point outside the client area
  // gives null.
  for (Window* c : p->children)
    if (PtInRect(&c->rect, clientPoint)) return c->handle;
  return parent;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = wm().find(parent);
  if (!p || !proc) return FALSE;
  // Handles are collected depth-first before any callback runs, and each is checked with find just
  // before its call, so a window destroyed by an earlier callback is skipped; a FALSE from proc
  // stops the walk, yet the result is still TRUE.
  std::vector<HWND> below;
  auto collect = [&](auto&& self, const Window* w) -> void {
    for (const Window* c : w->children) {
      below.push_back(c->handle);
      self(self, c);
    }
  };
  collect(collect, p);
  for (HWND h : below)
    if (wm().find(h) && !proc(h, lParam)) break;
  return TRUE;
}

int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  Window* w = wm().find(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  const std::u16string& name = w->windowClass->name;
  // Copies at most size-1 units and terminates, so "BUTTON" into a 4-unit buffer becomes "BUT" and
  // the call returns 3.
  const size_t n = std::min<size_t>(name.size(), static_cast<size_t>(size - 1));
  std::copy_n(name.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!wm().find(hwnd)) return FALSE;
  // The text goes through WM_SETTEXT, so the window procedure decides where it is stored.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is terminated first, so an unknown window leaves an empty string behind.
  buffer[0] = 0;
  if (!wm().find(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthW(HWND hwnd) {
  if (!wm().find(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
  Window* w = wm().find(hwnd);
  return w ? wm().show(w, command) : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  Window* w = wm().find(hwnd);
  // Uses the manager's reallyVisible, not the window's own visibleFlag that WindowFromPoint tests.
  return w && wm().reallyVisible(w) ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  Window* w = wm().find(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = wm().find(hwnd);
  return w ? wm().enable(w, enable) : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = wm().find(hwnd);
  return w && w->enabled() ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = wm().find(hwnd);
  if (!w) return FALSE;
  // Keeps the z-order and activation as they are; repaint FALSE adds SWP_NOREDRAW.
  return wm().setPos(w, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = wm().find(hwnd);
  if (!w) return FALSE;
  // w is touched after setPos only while ref still reports it alive; activation then follows only
  // for a visible top-level window called without SWP_NOACTIVATE.
  platform::WindowRef ref(w);
  const BOOL done = wm().setPos(w, insertAfter, x, y, cx, cy, flags);
  if (done && ref.alive() && !w->parent && !(flags & SWP_NOACTIVATE) && w->visibleFlag()) wm().activate(w, WA_ACTIVE);
  return done;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktopHandle) return (*rect = screenRect(), TRUE);
  Window* w = wm().find(hwnd);
  if (!w) return FALSE;
  *rect = RECT{0, 0, w->clientWidth(), w->clientHeight()};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktopHandle) return (*rect = screenRect(), TRUE);
  Window* w = wm().find(hwnd);
  if (!w) return FALSE;
  *rect = wm().windowRectOnScreen(w);
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = wm().find(hwnd);
  if (!w || !point) return FALSE;
  // Subtracts the client origin: with the origin at (100,50), screen (130,70) becomes client
  // (30,20).
  const POINT o = wm().clientOriginOnScreen(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = wm().find(hwnd);
  if (!w || !point) return FALSE;
  const POINT o = wm().clientOriginOnScreen(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null or desktop handle means screen coordinates with origin (0,0). Example: from-origin
  // (100,50) and to-origin (30,20) give dx 70 and dy 30, so (5,5) becomes (75,35); the return
  // packs dx in the low word and dy in the high word, even when points is null.
  POINT a{0, 0}, b{0, 0};
  if (from && from != desktopHandle) {
    Window* w = wm().find(from);
    if (!w) return 0;
    a = wm().clientOriginOnScreen(w);
  }
  if (to && to != desktopHandle) {
    Window* w = wm().find(to);
    if (!w) return 0;
    b = wm().clientOriginOnScreen(w);
  }
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const bool child = (style & WS_CHILD) != 0;
  // A window that is neither child nor popup is sized as if it had a caption, and the scroll bar
  // bits are masked out, so the result never includes scroll bar space.
  if ((style & (WS_CHILD | WS_POPUP)) == 0) style |= WS_CAPTION;
  const RECT in = platform::nonClientInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, child, menu != FALSE);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int WINAPI GetSystemMetrics(int index) {
  using namespace platform::metrics;
  const SIZE screen = platform::backend().screenSize();
  // Scroll bar and thumb sizes are 17, the same as scrollBarSize; the small icon and caption
  // button sizes are the caption height less 4; unknown indexes give 0.
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION:
    case SM_CYMENU: return caption;
    case SM_CXBORDER:
    case SM_CYBORDER: return border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return dialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return sizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return clientEdge;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
    case SM_CXSIZE:
    case SM_CYSIZE: return caption - 4;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_MOUSEPRESENT: return 1;
    default: return 0;
  }
}

UINT WINAPI GetDoubleClickTime() { return 500; }

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
  Window* w = wm().find(hwnd);
  if (!w || w->isChild()) return FALSE;
  // The handle is stored before recalcFrame runs, so the frame is computed with the new menu; the
  // previous menu is not destroyed here.
  w->menu = menu;
  wm().recalcFrame(w);
  return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
  Window* w = wm().find(hwnd);
  return w && !w->isChild() ? w->menu : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
  Window* w = wm().find(hwnd);
  if (!w || w->isChild()) return FALSE;
  // Only marks the frame dirty; nothing is drawn during this call.
  w->frameDirty = true;
  return TRUE;
}
