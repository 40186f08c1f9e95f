// The window manager: window records, the tree, geometry, visibility, activation and focus.
#include "core/WindowManager.h"

#include "base/Seams.h"
#include "core/MessageQueue.h"
#include "core/Painter.h"
#include "backend/UpperFloors.h"
#include "gdi/Surface.h"

#include <winuser_shell.h>

#include <algorithm>
#include <utility>

namespace platform {

// Counts one hold on the record, so that forget leaves it in windows_ while the hold lasts; a null
// window is held by nothing, and alive() is then false.
WindowRef::WindowRef(Window* w) : w_(w) {
  if (w_) ++w_->refs;
}

// release frees the record once this was the last hold on a dead window, so w_ must not be used
// after this runs.
WindowRef::~WindowRef() {
  if (w_) WindowManager::instance().release(w_);
}

WindowManager::WindowManager() = default;

// The one manager of the process, built on first use; every WindowRef releases through it.
WindowManager& WindowManager::instance() {
  static WindowManager manager;
  return manager;
}

// Handles are keyed by their numeric value. A dead record stays in the map while something holds
// it, but it is reported as null here, so a stale handle reads as a destroyed window.
Window* WindowManager::find(HWND hwnd) const {
  if (hwnd == nullptr) return nullptr;
  auto it = windows_.find(reinterpret_cast<std::uintptr_t>(hwnd));
  if (it == windows_.end() || it->second->dead) return nullptr;
  return it->second.get();
}

// Erasing destroys the owning unique_ptr and frees the Window. A live window whose count drops to
// zero stays; forget erases it later if nothing holds it then.
void WindowManager::release(Window* w) {
  if (--w->refs == 0 && w->dead) windows_.erase(reinterpret_cast<std::uintptr_t>(w->handle));
}

// Follows parent links only, never owner links, so an owned pop-up is its own top-level window;
// null gives null.
Window* WindowManager::topLevelOf(Window* w) const {
  while (w && w->parent) w = w->parent;
  return w;
}

// A window counts as its own descendant, so a focus or capture on `ancestor` itself also matches.
bool WindowManager::isDescendant(const Window* ancestor, const Window* w) const {
  for (; w; w = w->parent)
    if (w == ancestor) return true;
  return false;
}

// Checks the WS_VISIBLE flag on the window and on every ancestor up to its top-level window.
bool WindowManager::reallyVisible(const Window* w) const {
  for (; w; w = w->parent)
    if (!w->visibleFlag()) return false;
  return true;
}

bool WindowManager::reallyEnabled(const Window* w) const {
  for (; w; w = w->parent)
    if (!w->enabled()) return false;
  return true;
}

// The hold keeps the record in memory if the procedure destroys the window; callers then test
// alive(). The procedure is read at each call, so a replaced procedure gets the next message. A
// window without one gets DefWindowProcW. `w` must not be null.
LRESULT WindowManager::call(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRef ref(w);
  seams::recordMessage(w->handle, message, wParam, lParam);
  WNDPROC proc = w->proc ? w->proc : DefWindowProcW;
  return proc(w->handle, message, wParam, lParam);
}

// The `child` argument plays no part. A thick frame wins over a dialog frame, which wins over a
// plain border: WS_THICKFRAME together with WS_BORDER gives 4.
int frameThickness(DWORD style, DWORD exStyle, bool) {
  if (style & WS_THICKFRAME) return metrics::sizingFrame;
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return metrics::dialogFrame;
  if (style & WS_BORDER) return metrics::border;
  return 0;
}

// Example: WS_CAPTION has both the WS_BORDER and the WS_DLGFRAME bits; with WS_THICKFRAME added,
// the frame is 4 and the caption makes the top 24. A menu raises the top to 44, and
// WS_EX_CLIENTEDGE adds 2 on each side, giving 6, 46, 6, 6.
RECT nonClientInsets(DWORD style, DWORD exStyle, bool child, bool menu) {
  const int frame = frameThickness(style, exStyle, child);
  RECT in{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += metrics::caption;
  // Only a top-level window with a menu gets the 20-pixel menu bar.
  if (!child && menu) in.top += 20;
  int edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) edge += metrics::clientEdge;
  if (exStyle & WS_EX_STATICEDGE) edge += metrics::staticEdge;
  in.left += edge;
  in.top += edge;
  in.right += edge;
  in.bottom += edge;
  // Scroll bars are 17 pixels wide and lie inside the edges, on the right and bottom only.
  if (style & WS_VSCROLL) in.right += 17;
  if (style & WS_HSCROLL) in.bottom += 17;
  return in;
}

// The result is clamped so that it never inverts: rect 0,0,10,10 with insets 4,24,4,4 gives
// 4,24,6,-14, which becomes 4,24,6,24, 2 wide and 0 high.
RECT WindowManager::defaultClientRect(const Window* w, const RECT& rect) const {
  const RECT in = nonClientInsets(w->style, w->exStyle, w->isChild(), w->menu != nullptr);
  RECT r{rect.left + in.left, rect.top + in.top, rect.right - in.right, rect.bottom - in.bottom};
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// Each level adds its outer left/top and its client offset, up to the top-level window, whose rect
// is already on the screen. Example: top at 100,50 with client offset 4,24, child at 10,10 with
// offset 0,0: 114,84.
POINT WindowManager::clientOriginOnScreen(const Window* w) const {
  POINT p{0, 0};
  for (; w; w = w->parent) {
    p.x += w->rect.left + w->client.left;
    p.y += w->rect.top + w->client.top;
  }
  return p;
}

// A top-level window's rect is already on the screen; a child's is moved by its parent's client
// origin on the screen.
RECT WindowManager::windowRectOnScreen(const Window* w) const {
  POINT base{0, 0};
  if (w->parent) base = clientOriginOnScreen(w->parent);
  return RECT{w->rect.left + base.x, w->rect.top + base.y, w->rect.right + base.x, w->rect.bottom + base.y};
}

// Stops below the top-level window, since its surface starts at its own outer top-left. Example: a
// child at 10,10 in a top-level window with client offset 4,24 lies at 14,34.
POINT WindowManager::originOnSurface(const Window* w) const {
  POINT p{0, 0};
  for (; w && w->parent; w = w->parent) {
    p.x += w->rect.left + w->parent->client.left;
    p.y += w->rect.top + w->parent->client.top;
  }
  return p;
}

// Children and pop-ups get zeros for a default position or size. Overlapped windows cascade
// instead, and a default width also sets the height.
void WindowManager::placeDefault(DWORD style, int& x, int& y, int& w, int& h, int& showCommand) {
  const bool overlapped = (style & (WS_CHILD | WS_POPUP)) == 0;
  if (!overlapped) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (w == CW_USEDEFAULT) w = h = 0;
    return;
  }
  const SIZE screen = backend().screenSize();
  if (x == CW_USEDEFAULT) {
    // y is then no position: CW_USEDEFAULT or the show command.
    if (y != CW_USEDEFAULT) showCommand = y;
    // Eight steps of 26 pixels, then the cascade starts again: the fifth default window (cascade_
    // 4) goes to 144,144, and the ninth back to 40,40. A default size is three quarters of the
    // screen, 1440 by 810 on 1920 by 1080.
    const int step = 26 * (cascade_++ % 8);
    x = 40 + step;
    y = 40 + step;
  }
  if (w == CW_USEDEFAULT) {
    w = screen.cx * 3 / 4;
    h = screen.cy * 3 / 4;
  }
}

HWND WindowManager::create(DWORD exStyle, LPCWSTR className, LPCWSTR name, DWORD style, int x, int y, int width,
                           int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param) {
  // A null instance means the executable's module, for the class lookup and for the record.
  if (instance == nullptr) instance = GetModuleHandleW(nullptr);
  auto cls = ClassRegistry::instance().find(className, instance);
  if (!cls) return nullptr;
  Window* parent = nullptr;
  HWND owner = nullptr;
  // With WS_CHILD the given window becomes the parent. Otherwise its top-level window becomes the
  // owner, so an owner is always a top-level window. WS_CHILD without a parent fails.
  if (parentHandle) {
    Window* given = find(parentHandle);
    if (!given) return nullptr;
    if (style & WS_CHILD) {
      parent = given;
    } else {
      owner = topLevelOf(given)->handle;
    }
  } else if (style & WS_CHILD) {
    return nullptr;
  }
  // A child of the class named by seams::refusedChildClass is refused, when one is named.
  if (parent && !seams::refusedChildClass.empty() && sameName(cls->name, seams::refusedChildClass)) return nullptr;
  // An overlapped window always has a caption and is clipped by its siblings.
  if ((style & (WS_CHILD | WS_POPUP)) == 0) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // Read before WS_VISIBLE is taken off the stored style; the CREATESTRUCTW below still carries
  // it.
  const bool wantVisible = (style & WS_VISIBLE) != 0;
  // When x is CW_USEDEFAULT, placeDefault may replace this with a y that is not CW_USEDEFAULT,
  // SW_HIDE included.
  int showCommand = (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW;
  placeDefault(style, x, y, width, height, showCommand);

  auto record = std::make_unique<Window>();
  Window* w = record.get();
  // Handles start at 0x10020 and step by 0x10, and reset leaves nextHandle_ as it is, so no handle
  // is given out twice.
  w->handle = reinterpret_cast<HWND>(nextHandle_);
  nextHandle_ += 0x10;
  w->windowClass = cls;
  w->proc = cls->record.lpfnWndProc;
  w->parent = parent;
  w->owner = owner;
  w->style = style & ~WS_VISIBLE;  // shown only after WM_CREATE
  w->exStyle = exStyle;
  w->instance = instance;
  w->extra.assign(static_cast<size_t>(cls->record.cbWndExtra), 0);
  // A negative width or height gives an empty rectangle at x,y.
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  if (parent) {
    // For a child the menu argument carries the control id, and the window gets no menu.
    w->id = reinterpret_cast<UINT_PTR>(menu);
    parent->children.push_back(w);
  } else {
    w->menu = menu;
    // A new top-level window goes first in topLevels_, that is, topmost.
    topLevels_.insert(topLevels_.begin(), w);
    w->surface = std::make_shared<Surface>();
    w->surface->resize(width, height);
    const Window* ownerWindow = find(owner);
    // Passes the owner's backend id, or 0 for a window without an owner.
    w->surfaceId = backend().createWindow(w->rect, windowKindOf(w), ownerWindow ? ownerWindow->surfaceId : 0);
  }
  // Until WM_NCCALCSIZE answers, the client area is the default layout, made relative to the outer
  // top-left.
  w->client = defaultClientRect(w, w->rect);
  OffsetRect(&w->client, -w->rect.left, -w->rect.top);
  // forget takes this count back down.
  ++cls->windows;
  windows_.emplace(reinterpret_cast<std::uintptr_t>(w->handle), std::move(record));
  // From here on every call may destroy the window; each one is followed by alive(), and a window
  // lost this way makes create return null.
  WindowRef ref(w);

  if (!parent) {
    // Only top-level windows are asked, with the screen as the maximised size.
    MINMAXINFO info{};
    const SIZE screen = backend().screenSize();
    info.ptMaxSize = POINT{screen.cx, screen.cy};
    info.ptMaxTrackSize = POINT{screen.cx + 8, screen.cy + 8};
    info.ptMinTrackSize = POINT{112, 27};
    call(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!ref.alive()) return nullptr;
  }

  // The members in CREATESTRUCTW order: lpCreateParams, hInstance, hMenu, hwndParent, cy, cx, y,
  // x, style, lpszName, lpszClass, dwExStyle.
  CREATESTRUCTW cs{param, instance, menu, parentHandle, height, width, y, x,
                   static_cast<LONG>(style), name, className, exStyle};
  // FALSE from WM_NCCREATE fails the creation. The window is destroyed unless the procedure
  // already did so.
  if (!call(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (ref.alive()) destroy(w->handle);
    return nullptr;
  }
  if (!ref.alive()) return nullptr;
  RECT ncRect = w->rect;
  // With FALSE the message carries just the outer rectangle, in parent-client or screen
  // coordinates. Its answer becomes the client area, made relative to the outer top-left.
  call(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&ncRect));
  if (!ref.alive()) return nullptr;
  w->client = RECT{ncRect.left - w->rect.left, ncRect.top - w->rect.top, ncRect.right - w->rect.left,
                   ncRect.bottom - w->rect.top};
  // Only -1 from WM_CREATE fails the creation.
  if (call(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (ref.alive()) destroy(w->handle);
    return nullptr;
  }
  if (!ref.alive()) return nullptr;
  w->reportedSize = SIZE{w->clientWidth(), w->clientHeight()};
  call(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->reportedSize.cx, w->reportedSize.cy));
  if (!ref.alive()) return nullptr;
  // WM_MOVE gives the client origin in parent-client (or screen) coordinates: outer left 40 with
  // client offset 4 reports 44.
  w->reportedOrigin = POINT{w->rect.left + w->client.left, w->rect.top + w->client.top};
  call(w, WM_MOVE, 0, MAKELPARAM(w->reportedOrigin.x, w->reportedOrigin.y));
  if (!ref.alive()) return nullptr;
  // The frame is drawn later, from this flag.
  w->frameDirty = true;
  if (wantVisible && showCommand != SW_HIDE) show(w, showCommand);
  return ref.alive() ? w->handle : nullptr;
}

// The focus moves up to the parent only when that parent can show it and the window's top-level
// window is active; otherwise nothing keeps the focus. A focus outside the subtree is left alone.
void WindowManager::moveFocusAwayFrom(Window* w) {
  Window* focus = find(focus_);
  if (!focus || !isDescendant(w, focus)) return;
  if (w->parent && reallyVisible(w->parent) && active_ == topLevelOf(w)->handle) {
    setFocus(w->parent->handle);
  } else {
    setFocus(nullptr);
  }
}

// Refuses unknown, dead and already-dying handles, so a DestroyWindow made again from a procedure
// during destruction does nothing. Owned windows are listed by handle first, because their
// destruction edits topLevels_.
BOOL WindowManager::destroy(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w || w->destroying) return FALSE;
  WindowRef ref(w);
  w->destroying = true;
  // Owned windows go first.
  if (!w->parent) {
    std::vector<HWND> owned;
    for (Window* t : topLevels_)
      if (t->owner == hwnd) owned.push_back(t->handle);
    for (HWND o : owned) destroy(o);
  }
  // Only the window's own flag counts here; a visible child of a hidden parent still has its area
  // given back.
  if (w->visibleFlag()) {
    WINDOWPOS pos{hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE};
    call(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w->style &= ~WS_VISIBLE;
    uncover(w, w->rect, nullptr);
    if (w->surfaceId) backend().showWindow(w->surfaceId, false);
    call(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  // The focus leaves before any window hears WM_DESTROY, so that a losing edit box still finds
  // every window, device context and font in place.
  if (!w->parent && active_ == hwnd) activateAnother(w);
  moveFocusAwayFrom(w);
  if (Window* c = find(capture_); c && isDescendant(w, c)) releaseCapture();
  // A procedure reached by the calls above may already have destroyed the window completely.
  if (!ref.alive()) return TRUE;
  // WM_DESTROY goes parent first, then children; WM_NCDESTROY goes children first, then parent.
  sendDestroy(w);
  sendNcDestroy(w);
  return TRUE;
}

// Children are listed by handle and looked up again, because the procedure may destroy some of
// them or create new ones. A child already being destroyed is skipped.
void WindowManager::sendDestroy(Window* w) {
  WindowRef ref(w);
  w->destroying = true;
  call(w, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->handle);
  for (HWND c : children)
    if (Window* child = find(c); child && !child->destroying) sendDestroy(child);
}

// A window that a nested call has already forgotten gets no WM_NCDESTROY.
void WindowManager::sendNcDestroy(Window* w) {
  WindowRef ref(w);
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->handle);
  for (HWND c : children)
    if (Window* child = find(c)) sendNcDestroy(child);
  // forget, through the children's calls, may already have marked this window dead.
  if (w->dead) return;
  call(w, WM_NCDESTROY, 0, 0);
  forget(w);
}

// Clears focus, activation and capture without sending messages, and takes the record out of the
// tree. It erases the record only when nothing holds it; otherwise the last WindowRef erases it.
void WindowManager::forget(Window* w) {
  if (w->dead) return;
  // Children the program left behind (created during destruction) go silently.
  while (!w->children.empty()) forget(w->children.back());
  w->dead = true;
  if (focus_ == w->handle) focus_ = nullptr;
  if (active_ == w->handle) active_ = nullptr;
  if (capture_ == w->handle) {
    capture_ = nullptr;
    backend().capturePointer(false);
  }
  for (HDC dc : w->heldDCs) releaseSurfaceDC(dc);
  w->heldDCs.clear();
  if (w->parent) {
    std::erase(w->parent->children, w);
  } else {
    std::erase(topLevels_, w);
    if (w->surfaceId) backend().destroyWindow(w->surfaceId);
    w->surfaceId = 0;
    if (w->menu) upperFloors().destroyMenu(w->menu);
    w->menu = nullptr;
  }
  // A dead record that is still held no longer leads to its parent, so walks up from it stop here.
  w->parent = nullptr;
  --w->windowClass->windows;
  MessageQueue::instance().forgetWindow(w->handle);
  if (w->refs == 0) windows_.erase(reinterpret_cast<std::uintptr_t>(w->handle));
}

// WM_WINDOWPOSCHANGING then sees a full position even for the parts the flags keep.
WINDOWPOS WindowManager::normalisedPos(const Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{w->handle, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
  }
  return pos;
}

// rgrc[0] is the new outer rectangle, and rgrc[1] and rgrc[2] are the old outer and old client
// rectangles, all in parent-client coordinates. Example: new 100,50,400,350 answered as
// 104,74,396,346 gives a client area of 4,24,296,296.
RECT WindowManager::nonClientCalc(Window* w, WINDOWPOS& pos, const RECT& newRect) {
  const RECT& oldRect = w->rect;
  const RECT& oldClient = w->client;
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = newRect;
  params.rgrc[1] = oldRect;
  params.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top, oldRect.left + oldClient.right,
                        oldRect.top + oldClient.bottom};
  params.lppos = &pos;
  call(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  const RECT& c = params.rgrc[0];
  return RECT{c.left - newRect.left, c.top - newRect.top, c.right - newRect.left, c.bottom - newRect.top};
}

// A moved child repaints whole, since its pixels lie elsewhere on the shared surface. A moved
// client origin, or a size change under CS_HREDRAW or CS_VREDRAW, repaints the whole client area.
// Otherwise only the growth is painted, so a top-level window that only moves repaints nothing
// here.
void WindowManager::repaintAfterPos(Window* w, const RECT& oldClient, bool moved) {
  const RECT& newClient = w->client;
  const bool clientShifted = newClient.left != oldClient.left || newClient.top != oldClient.top;
  // A class that lays its content out by its size asks for a whole repaint when that size changes.
  const UINT classStyle = w->windowClass->record.style;
  const bool widthChanged = newClient.right - newClient.left != oldClient.right - oldClient.left;
  const bool heightChanged = newClient.bottom - newClient.top != oldClient.bottom - oldClient.top;
  const bool redrawWhole = (widthChanged && (classStyle & CS_HREDRAW)) || (heightChanged && (classStyle & CS_VREDRAW));
  if (moved && w->parent) {
    Painter::invalidateEverything(w);
  } else if (clientShifted || redrawWhole) {
    Painter::invalidate(w, nullptr, true, Painter::Children::All);
  } else {
    // Only what the new size uncovers.
    Region exposed(RECT{0, 0, newClient.right - newClient.left, newClient.bottom - newClient.top});
    // Example: a client area that grows from 100x80 to 120x80 leaves one strip, x 100 to 120, the
    // full height.
    exposed.subtract(RECT{0, 0, oldClient.right - oldClient.left, oldClient.bottom - oldClient.top});
    for (const RECT& r : exposed.rects()) Painter::invalidate(w, &r, true, Painter::Children::All);
  }
}

// A top-level window is always raised, whatever insertAfter says. For a child, HWND_BOTTOM goes
// last, a sibling of the same parent puts it just after that sibling, and any other value puts it
// first.
void WindowManager::placeInZOrder(Window* w, HWND insertAfter) {
  if (!w->parent) {
    raise(w);
    return;
  }
  auto& siblings = w->parent->children;
  std::erase(siblings, w);
  if (insertAfter == HWND_BOTTOM) {
    siblings.push_back(w);
  } else if (Window* after = find(insertAfter); after && after->parent == w->parent) {
    siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, w);
  } else {
    siblings.insert(siblings.begin(), w);
  }
  Painter::invalidateEverything(w);
}

// Acts only when the flag really changes. Showing paints only when every ancestor is visible too,
// and hiding gives back the area only if the window could be seen before.
void WindowManager::showOrHideByPos(Window* w, UINT flags, bool wasVisible) {
  if ((flags & SWP_SHOWWINDOW) && !w->visibleFlag()) {
    w->style |= WS_VISIBLE;
    if (w->surfaceId) backend().showWindow(w->surfaceId, true);
    if (reallyVisible(w)) Painter::invalidateEverything(w);
  } else if ((flags & SWP_HIDEWINDOW) && w->visibleFlag()) {
    w->style &= ~WS_VISIBLE;
    if (w->surfaceId) backend().showWindow(w->surfaceId, false);
    if (wasVisible) uncover(w, w->rect, nullptr);
  }
}

// setPos consumes the mark at once, so it applies to this one call; setPos calls that procedures
// make meanwhile find it cleared.
void WindowManager::followDesktopFrame(Window* w, POINT place, SIZE size, UINT flags) {
  placedByDesktop_ = w;
  setPos(w, nullptr, place.x, place.y, size.cx, size.cy, flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL WindowManager::setPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRef ref(w);
  // The desktop's frames may come in any order and some may be stale by now: one told back to it as a
  // request would move the window there again. A window procedure that moves the window meanwhile does ask.
  const bool fromDesktop = std::exchange(placedByDesktop_, nullptr) == w;
  WINDOWPOS pos = normalisedPos(w, insertAfter, x, y, cx, cy, flags);
  // The procedure may change pos, flags included, so everything after this reads pos, not the
  // arguments.
  if (!(flags & SWP_NOSENDCHANGING)) {
    call(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!ref.alive()) return FALSE;
  }
  const RECT oldRect = w->rect;
  const RECT oldClient = w->client;
  RECT newRect = oldRect;
  if (!(pos.flags & SWP_NOMOVE)) OffsetRect(&newRect, pos.x - oldRect.left, pos.y - oldRect.top);
  if (!(pos.flags & SWP_NOSIZE)) {
    newRect.right = newRect.left + std::max(pos.cx, 0);
    newRect.bottom = newRect.top + std::max(pos.cy, 0);
  }
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool resized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                       (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  // A resize always counts as a frame change, and so does SWP_FRAMECHANGED, which makes
  // WM_NCCALCSIZE run without a move or size.
  const bool frameChanged = resized || (pos.flags & SWP_FRAMECHANGED);
  RECT newClient = oldClient;
  if (frameChanged) {
    newClient = nonClientCalc(w, pos, newRect);
    if (!ref.alive()) return FALSE;
  }
  // Taken before the geometry or the flags change, both for uncovering and for showOrHideByPos.
  const bool wasVisible = reallyVisible(w);
  const bool redraw = !(pos.flags & SWP_NOREDRAW);
  w->rect = newRect;
  w->client = newClient;
  // What the window left goes back to the windows beneath it; the window's own area is its own business
  // below, and no update area outlives a shrink.
  if (redraw && wasVisible && (moved || resized) && !(pos.flags & SWP_HIDEWINDOW)) uncover(w, oldRect, &newRect);
  // Keeps the update area in the new client rectangle.
  w->update.intersect(RECT{0, 0, w->clientWidth(), w->clientHeight()});
  if (w->update.empty()) w->erasePending = false;
  if (!w->parent && (moved || resized)) {
    if (resized) Painter::resizeSurface(w);
    // The desktop is told the new frame unless that frame came from the desktop.
    if (!fromDesktop) backend().setFrame(w->surfaceId, w->rect);
  }
  if (frameChanged) w->frameDirty = true;
  if (redraw && (moved || frameChanged)) repaintAfterPos(w, oldClient, moved);
  if (!(pos.flags & SWP_NOZORDER)) placeInZOrder(w, pos.hwndInsertAfter);
  showOrHideByPos(w, pos.flags, wasVisible);
  // WM_WINDOWPOSCHANGED comes after z-order and visibility are in place, with the position as
  // WM_WINDOWPOSCHANGING left it.
  call(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return ref.alive() ? TRUE : FALSE;
}

// A child's area goes back to what lies beneath it in its parent. For a top-level window, each
// visible top-level window below it is told, in its own client coordinates: gone 200,100,300,150
// over a client origin of 150,80 becomes 50,20,150,70.
void WindowManager::uncover(Window* w, const RECT& oldRect, const RECT* newRect) {
  Region gone(oldRect);
  if (newRect) gone.subtract(*newRect);
  if (w->parent) {
    for (const RECT& r : gone.rects()) Painter::invalidateBeneath(w->parent, r);
    return;
  }
  // A top-level window keeps its pixels on its own surface, but what it shows may have changed meanwhile.
  const auto self = std::find(topLevels_.begin(), topLevels_.end(), w);
  if (self == topLevels_.end()) return;
  for (auto below = self + 1; below != topLevels_.end(); ++below) {
    Window* t = *below;
    if (!reallyVisible(t)) continue;
    const POINT origin = clientOriginOnScreen(t);
    for (RECT r : gone.rects()) {
      OffsetRect(&r, -origin.x, -origin.y);
      Painter::invalidate(t, &r, true, Painter::Children::All);
    }
  }
}

// Move, size and z-order stay as they are, but the client area is asked for again through
// WM_NCCALCSIZE.
void WindowManager::recalcFrame(Window* w) {
  setPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The flag and the argument are compared as booleans; a child, or no change of state, does
// nothing. The outer rectangle is kept in normalRect on entering the maximised state.
void WindowManager::followMaximized(Window* w, bool maximized) {
  if (w->parent || !(w->style & WS_MAXIMIZE) == !maximized) return;
  if (maximized) {
    w->normalRect = w->rect;
    w->style |= WS_MAXIMIZE;
  } else {
    w->style &= ~WS_MAXIMIZE;
  }
  w->reportedSize = SIZE{-1, -1};
  recalcFrame(w);
}

// Returns whether the window's own flag was set before. Activation goes only to a top-level window
// shown by a command that activates; SW_MINIMIZE counts as showing, but it does not activate.
BOOL WindowManager::show(Window* w, int command) {
  WindowRef ref(w);
  const BOOL wasVisible = w->visibleFlag() ? TRUE : FALSE;
  const bool showIt = command != SW_HIDE;
  const bool activating = !w->parent && showIt && !(w->exStyle & WS_EX_NOACTIVATE) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                          command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  // No change of visibility: only the activation may change.
  if (showIt == static_cast<bool>(wasVisible)) {
    if (activating && active_ != w->handle) activate(w, WA_ACTIVE);
    return wasVisible;
  }
  call(w, WM_SHOWWINDOW, showIt ? TRUE : FALSE, 0);
  if (!ref.alive()) return wasVisible;
  // The focus leaves before the window is hidden, so a losing window still has its area.
  if (!showIt) moveFocusAwayFrom(w);
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (showIt ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  setPos(w, nullptr, 0, 0, 0, 0, flags);
  if (!ref.alive()) return wasVisible;
  if (activating) {
    activate(w, WA_ACTIVE);
  } else if (!showIt && !w->parent && active_ == w->handle) {
    activateAnother(w);
  }
  return wasVisible;
}

// Returns whether the window was disabled before; asking for the state it already has sends
// nothing.
BOOL WindowManager::enable(Window* w, BOOL enableIt) {
  WindowRef ref(w);
  const BOOL wasDisabled = w->enabled() ? FALSE : TRUE;
  if (static_cast<bool>(enableIt) == !wasDisabled) return wasDisabled;
  if (enableIt) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Disabling drops the focus and the capture if they lie in the subtree; the focus goes
    // nowhere, not to the parent.
    if (Window* f = find(focus_); f && isDescendant(w, f)) setFocus(nullptr);
    if (Window* c = find(capture_); c && isDescendant(w, c)) releaseCapture();
  }
  if (!ref.alive()) return wasDisabled;
  call(w, WM_ENABLE, enableIt ? TRUE : FALSE, 0);
  if (ref.alive() && !w->parent) w->frameDirty = true;
  return wasDisabled;
}

// Each window owned by `top` is raised after it, and its own owned windows after it in turn, so
// owned windows end above their owners. The owned windows are listed first, because raise edits
// topLevels_.
void WindowManager::raise(Window* top) {
  std::erase(topLevels_, top);
  topLevels_.insert(topLevels_.begin(), top);
  if (top->surfaceId) backend().raiseWindow(top->surfaceId);
  // Owned windows stay above their owners, on the screen too.
  std::vector<Window*> owned;
  for (Window* t : topLevels_)
    if (t != top && t->owner == top->handle) owned.push_back(t);
  for (Window* o : owned) raise(o);
}

// active_ changes before any message, so handlers see the new state. The old window hears
// WM_NCACTIVATE FALSE and then WM_ACTIVATE with the new window's handle. After each call to the
// new window, a destroyed window or a nested activation of another window ends the work here.
void WindowManager::activate(Window* w, WORD how) {
  const HWND newActive = w ? w->handle : nullptr;
  if (newActive == active_) return;
  const HWND old = active_;
  active_ = newActive;
  if (Window* o = find(old)) {
    o->frameDirty = true;
    WindowRef held(o);
    call(o, WM_NCACTIVATE, FALSE, 0);
    if (held.alive()) call(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(newActive));
  }
  // Between no active window and one, the program as a whole loses or gains the activation.
  if (!w || !old) tellTopLevels(WM_ACTIVATEAPP, w != nullptr);
  if (!w) {
    if (focus_) setFocus(nullptr);
    return;
  }
  WindowRef ref(w);
  if (!ref.alive() || active_ != newActive) return;
  // The keyboard first: on some displays giving it also raises, and the raise below restacks the owned.
  if (w->surfaceId) backend().focusWindow(w->surfaceId);
  raise(w);
  w->frameDirty = true;
  call(w, WM_NCACTIVATE, TRUE, 0);
  if (!ref.alive() || active_ != newActive) return;
  call(w, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
  if (!ref.alive() || active_ != newActive) return;
  // The focus belongs to the active window.
  if (Window* f = find(focus_); f && !isDescendant(w, f)) setFocus(nullptr);
}

// Handles are listed first and looked up again, because a procedure may destroy windows or reorder
// topLevels_.
void WindowManager::tellTopLevels(UINT message, WPARAM wParam) {
  std::vector<HWND> tops;
  for (Window* t : topLevels_)
    if (!t->dead && !t->destroying) tops.push_back(t->handle);
  for (HWND h : tops)
    if (Window* t = find(h)) call(t, message, wParam, 0);
}

// Taken before WM_CANCELMODE, which may release the capture itself.
void WindowManager::loseActivation() {
  const bool captured = capture_ != nullptr;
  if (Window* a = find(active_)) call(a, WM_CANCELMODE, 0, 0);
  // A capture held outside the active window, or kept by a procedure that ignored the cancel.
  if (capture_) releaseCapture();
  // A loop that tracks the capture (a scroll bar's thumb) wakes to see it gone.
  if (captured) PostMessageW(nullptr, WM_NULL, 0, 0);
  activate(nullptr, WA_INACTIVE);
}

// The owner of the leaving window comes first, then the topmost usable top-level window. Windows
// owned by the leaving one are passed over, and with none usable nothing stays active.
void WindowManager::activateAnother(Window* leaving) {
  auto usable = [&](Window* t) {
    return t && t != leaving && !t->destroying && t->visibleFlag() && t->enabled() && t->owner != leaving->handle;
  };
  if (Window* owner = find(leaving->owner); usable(owner)) return activate(owner, WA_ACTIVE);
  for (Window* t : topLevels_)
    if (usable(t)) return activate(t, WA_ACTIVE);
  activate(nullptr, WA_INACTIVE);
}

// topLevels_ is topmost first, so the first match wins. A disabled owned window is searched
// through for its own enabled pop-up.
Window* WindowManager::modalPopupOf(Window* top) const {
  for (Window* t : topLevels_) {
    if (t->dead || t->destroying || t->owner != top->handle || !t->visibleFlag()) continue;
    if (windowKindOf(t) != WindowKind::Normal || (t->exStyle & WS_EX_NOACTIVATE)) continue;
    if (t->enabled()) return t;
    if (Window* inner = modalPopupOf(t)) return inner;
  }
  return nullptr;
}

void WindowManager::bringForward(Window* top) {
  if (!top) return;
  if (active_ != top->handle) return activate(top, WA_CLICKACTIVE);
  if (top->surfaceId) backend().focusWindow(top->surfaceId);
  raise(top);
}

// Returns the previous focus, or null when the target is unknown or disabled itself or in an
// ancestor. Null clears the focus and sends WM_KILLFOCUS with no successor.
HWND WindowManager::setFocus(HWND hwnd) {
  const HWND previous = focus_;
  if (hwnd == nullptr) {
    focus_ = nullptr;
    if (Window* old = find(previous)) call(old, WM_KILLFOCUS, 0, 0);
    return previous;
  }
  Window* w = find(hwnd);
  if (!w || !reallyEnabled(w)) return nullptr;
  if (hwnd == focus_) return previous;
  WindowRef ref(w);
  Window* top = topLevelOf(w);
  // Activating the top-level window may clear the focus, and its handlers may already have moved
  // it here.
  if (top->handle != active_) {
    activate(top, WA_ACTIVE);
    if (!ref.alive()) return previous;
    if (focus_ == hwnd) return previous;
  }
  const HWND losing = focus_;
  // Set before WM_KILLFOCUS, so that the losing window sees the new focus. WM_SETFOCUS follows
  // only if no handler moved the focus meanwhile.
  focus_ = hwnd;
  if (Window* old = find(losing)) call(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (ref.alive() && focus_ == hwnd) call(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;
}

HWND WindowManager::setCapture(HWND hwnd) {
  const HWND previous = capture_;
  // An unknown window leaves the capture unchanged.
  if (!find(hwnd)) return previous;
  capture_ = hwnd;
  backend().capturePointer(true);
  // Also when the window holds it already, as the platform does: the message then names the window itself.
  if (Window* old = find(previous)) call(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

// Always succeeds, even without a capture; the old holder hears WM_CAPTURECHANGED with no new
// window.
BOOL WindowManager::releaseCapture() {
  const HWND previous = capture_;
  capture_ = nullptr;
  backend().capturePointer(false);
  if (Window* old = find(previous)) call(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

// Only a top-level window's text reaches the desktop as its title, and its caption needs drawing
// again.
void WindowManager::setText(Window* w, std::u16string_view text) {
  w->text = text;
  if (!w->parent) {
    backend().setTitle(w->surfaceId, w->text);
    w->frameDirty = true;
  }
}

void WindowManager::setMenuHandle(Window* w, HMENU menu) { w->menu = menu; }

// Non-pop-ups and pop-ups with a full caption are normal; other pop-ups are tooltips when their
// class is tooltips_class32, otherwise menus.
WindowKind windowKindOf(const Window* w) {
  if (!(w->style & WS_POPUP) || (w->style & WS_CAPTION) == WS_CAPTION) return WindowKind::Normal;
  return sameName(w->windowClass->name, u"tooltips_class32") ? WindowKind::Tooltip : WindowKind::PopupMenu;
}

// Depth first: each window precedes its children, which follow their own z-order.
std::vector<HWND> WindowManager::allWindows() const {
  std::vector<HWND> out;
  auto walk = [&](auto&& self, const Window* w) -> void {
    out.push_back(w->handle);
    for (const Window* c : w->children) self(self, c);
  };
  for (const Window* t : topLevels_) walk(walk, t);
  return out;
}

// Sends no messages. Every record is marked dead and loses its DCs and backend window. Only
// records nobody holds are erased now; the last WindowRef of a held one erases it later.
void WindowManager::reset() {
  for (auto& [value, w] : windows_) {
    for (HDC dc : w->heldDCs) releaseSurfaceDC(dc);
    if (w->surfaceId) backend().destroyWindow(w->surfaceId);
    w->dead = true;
  }
  std::erase_if(windows_, [](const auto& entry) { return entry.second->refs == 0; });
  topLevels_.clear();
  focus_ = active_ = capture_ = nullptr;
  cascade_ = 0;
}

}  // namespace platform
