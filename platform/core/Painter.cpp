// Invalidation and WM_PAINT, device contexts on window surfaces, and the frame the layer draws.
#include "core/Painter.h"

#include "core/DefWindowProc.h"
#include "backend/UpperFloors.h"
#include "core/WindowManager.h"
#include "gdi/Surface.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Every helper here goes through the one window manager instance, so window lookups and
// coordinates all come from the same place.
WindowManager& wm() { return WindowManager::instance(); }

// Takes `r` by value and returns the shifted copy, so the caller's rectangle is left unchanged.
RECT offsetBy(RECT r, POINT p) {
  OffsetRect(&r, p.x, p.y);
  return r;
}

// `client` is relative to the window's own top-left, so the client origin is the window origin
// plus that offset. For example, a window origin of (10,30) with client (4,24,…) gives (14,54).
POINT clientOriginOnSurface(const Window* w) {
  const POINT o = wm().originOnSurface(w);
  return POINT{o.x + w->client.left, o.y + w->client.top};
}

// Window rectangles of a child in surface coordinates.
RECT childOnSurface(const Window* child) {
  // Only the window's size is taken from `rect`, which is in parent-client coordinates. The
  // position comes from `originOnSurface`, so the result is in the top-level surface's
  // coordinates.
  return offsetBy(RECT{0, 0, child->rect.right - child->rect.left, child->rect.bottom - child->rect.top},
                  wm().originOnSurface(child));
}

// Every DC draws on the top-level ancestor's surface. `origin` translates the caller's
// coordinates, and the clip rectangles are in surface coordinates. The result is null when the
// top-level window has no surface yet.
HDC makeDC(Window* w, POINT origin, const Region& clip) {
  Window* top = wm().topLevelOf(w);
  if (!top->surface) return nullptr;
  return createSurfaceDC(top->surface, origin, clip.rects());
}

void fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// A two-colour bevel of `width` lines just inside `r`.
void bevel(HDC dc, RECT r, int topLeft, int bottomRight) {
  // Top and left edges are drawn first, then bottom and right. The top-right and bottom-left
  // corner pixels therefore end up in `bottomRight`.
  fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

enum class Glyph { Close, Minimize, Maximize, Restore };

// An outlined square with the thick top line of a window.
void windowGlyph(HDC dc, const RECT& r) {
  fill(dc, RECT{r.left, r.top, r.right, r.top + 2}, COLOR_BTNTEXT);
  fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNTEXT);
  fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNTEXT);
  fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, COLOR_BTNTEXT);
}

// The box gets an outer highlight/dark-shadow bevel and an inner face/shadow bevel. The glyph sits
// in a square inset by a quarter of the box size plus one. For example, size 16 gives inset 5 and
// an inner square from +5 to +11.
void drawCaptionBox(HDC dc, const RECT& box, Glyph glyph, bool enabled = true) {
  fill(dc, box, COLOR_BTNFACE);
  bevel(dc, box, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  bevel(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, COLOR_BTNFACE, COLOR_BTNSHADOW);
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  const int inset = size / 4 + 1;
  const RECT inner{box.left + inset, box.top + inset, box.left + size - inset, box.top + size - inset};
  switch (glyph) {
    case Glyph::Close: {
      // Two diagonals, two pixels thick; disabled, grey over a light copy one pixel lower right.
      const int n = size - 2 * inset - 1;
      auto cross = [&](int dx, int dy, int color) {
        for (int i = 0; i < n; ++i) {
          const int x = box.left + inset + i + dx, y = box.top + inset + dy;
          fill(dc, RECT{x, y + i, x + 2, y + i + 1}, color);
          fill(dc, RECT{x, y + n - 1 - i, x + 2, y + n - i}, color);
        }
      };
      // The highlight copy is drawn first so the grey cross lands on top, leaving a light edge
      // showing only at the lower right.
      if (!enabled) cross(1, 1, COLOR_BTNHIGHLIGHT);
      cross(0, 0, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
      break;
    }
    // A 2-pixel bar along the inner bottom that stops 2 pixels short of the inner right edge.
    case Glyph::Minimize: fill(dc, RECT{inner.left, inner.bottom - 2, inner.right - 2, inner.bottom}, COLOR_BTNTEXT); break;
    case Glyph::Maximize: windowGlyph(dc, inner); break;
    // The back window is drawn up and to the right. Its lower-left part is then cleared to face
    // colour, so the front window drawn next hides the back one's lines.
    case Glyph::Restore:
      windowGlyph(dc, RECT{inner.left + 2, inner.top, inner.right, inner.bottom - 2});
      fill(dc, RECT{inner.left, inner.top + 2, inner.right - 2, inner.bottom}, COLOR_BTNFACE);
      windowGlyph(dc, RECT{inner.left, inner.top + 2, inner.right - 2, inner.bottom});
      break;
  }
}

}  // namespace

// The area is clamped to the client rectangle first. An empty result changes nothing, not even the
// erase flag. Children are found in parent-client coordinates and their part is shifted into their
// own client coordinates. For example, a child at (50,40) with client offset (2,2) turns (60,50,…)
// into (8,8,…). Each touched child also gets its frame redrawn. `None` has already returned, so
// the recursion only passes `All` or `UnlessClipped`.
void Painter::invalidate(Window* w, const RECT* area, bool erase, Children children) {
  const RECT full{0, 0, w->clientWidth(), w->clientHeight()};
  const RECT r = area ? rectIntersect(*area, full) : full;
  if (rectEmpty(r)) return;
  w->update.add(r);
  if (erase) w->erasePending = true;
  if (children == Children::None) return;
  if (children == Children::UnlessClipped && (w->style & WS_CLIPCHILDREN)) return;
  for (Window* c : w->children) {
    if (!c->visibleFlag()) continue;
    const RECT over = rectIntersect(r, c->rect);
    if (rectEmpty(over)) continue;
    c->frameDirty = true;
    RECT inChild = over;
    OffsetRect(&inChild, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    invalidate(c, &inChild, erase, children == Children::All ? Children::All : Children::UnlessClipped);
  }
}

// Unlike `invalidate`, this also marks this window's own frame and always asks for erasing.
void Painter::invalidateEverything(Window* w) {
  w->frameDirty = true;
  invalidate(w, nullptr, true, Children::All);
}

void Painter::invalidateBeneath(Window* parent, const RECT& area) { invalidate(parent, &area, true, Children::All); }

// With an area, the erase request is dropped only once nothing of the update region is left.
void Painter::validate(Window* w, const RECT* area) {
  if (!area) {
    w->update.clear();
    w->erasePending = false;
    return;
  }
  w->update.subtract(*area);
  if (w->update.empty()) w->erasePending = false;
}

// The search is depth-first, with parents before children. WM_NCPAINT is sent synchronously and
// its handler may destroy windows, hence the `WindowRef` check. Child handles are copied and
// looked up again before each visit, because earlier visits can destroy or reparent them. A window
// with pending paint is returned before its children are visited, so their frames are drawn on a
// later call.
Window* Painter::nextToPaint(Window* within) {
  auto visit = [](auto&& self, Window* w) -> Window* {
    if (!w->visibleFlag()) return nullptr;
    WindowRef ref(w);
    if (w->frameDirty) {
      w->frameDirty = false;
      wm().call(w, WM_NCPAINT, 1, 0);
      if (!ref.alive()) return nullptr;
    }
    if (!w->update.empty()) return w;
    const std::vector<HWND> children = [&] {
      std::vector<HWND> handles;
      for (Window* c : w->children) handles.push_back(c->handle);
      return handles;
    }();
    for (HWND c : children)
      if (Window* child = wm().find(c))
        if (Window* found = self(self, child)) return found;
    return nullptr;
  };
  // Top-level windows are copied and re-found for the same reason: a previous visit's WM_NCPAINT
  // may have destroyed one.
  if (within) return wm().reallyVisible(within) ? visit(visit, within) : nullptr;
  const std::vector<Window*> tops = wm().topLevels();
  for (Window* top : tops) {
    if (!wm().find(top->handle)) continue;
    if (Window* found = visit(visit, top)) return found;
  }
  return nullptr;
}

// The area is clipped to each ancestor's client area in turn. At each level only the style of the
// window being climbed from decides whether earlier (upper) visible siblings are cut out. Own
// children are removed last, and only with WS_CLIPCHILDREN.
Region Painter::visibleRegion(const Window* w, bool wholeWindow) {
  const Window* top = wm().topLevelOf(const_cast<Window*>(w));
  const RECT area = wholeWindow ? childOnSurface(w) : offsetBy(RECT{0, 0, w->clientWidth(), w->clientHeight()},
                                                               clientOriginOnSurface(w));
  Region region(area);
  for (const Window* x = w; x->parent; x = x->parent) {
    const Window* p = x->parent;
    region.intersect(offsetBy(RECT{0, 0, p->clientWidth(), p->clientHeight()}, clientOriginOnSurface(p)));
    if (!(x->style & WS_CLIPSIBLINGS)) continue;
    for (const Window* s : p->children) {
      if (s == x) break;  // only the siblings above
      if (s->visibleFlag()) region.subtract(childOnSurface(s));
    }
  }
  // Nothing may extend past the surface's pixels, even if a window is larger than its top-level
  // surface.
  if (top->surface) region.intersect(RECT{0, 0, top->surface->width, top->surface->height});
  if (w->style & WS_CLIPCHILDREN)
    for (const Window* c : w->children)
      if (c->visibleFlag()) region.subtract(childOnSurface(c));
  return region;
}

// `limit` is in client coordinates. Each of its rectangles is shifted onto the surface and
// intersected with the visible region, and the pieces are unioned. A null `limit` allows the whole
// visible client area.
HDC Painter::clientDC(Window* w, const Region* limit) {
  Region clip = visibleRegion(w, false);
  if (limit) {
    const POINT o = clientOriginOnSurface(w);
    Region within;
    for (const RECT& r : limit->rects()) {
      Region part = clip;
      part.intersect(offsetBy(r, o));
      within.add(part);
    }
    clip = within;
  }
  return makeDC(w, clientOriginOnSurface(w), clip);
}

// The origin is the window's top-left, so frame drawing uses window coordinates starting at (0,0).
HDC Painter::windowDC(Window* w) { return makeDC(w, wm().originOnSurface(w), visibleRegion(w, true)); }

// All coordinates here are window-relative. A frame exactly `metrics::border` thick is a single
// dark line. A thicker frame is filled with face colour and given two bevels.
void Painter::drawFrame(Window* w) {
  HDC dc = windowDC(w);
  if (!dc) return;
  const int width = w->rect.right - w->rect.left;
  const int height = w->rect.bottom - w->rect.top;
  const RECT outer{0, 0, width, height};
  const int frame = frameThickness(w->style, w->exStyle, w->isChild());
  if (frame == metrics::border) {
    bevel(dc, outer, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  } else if (frame > 0) {
    const RECT inner{frame, frame, width - frame, height - frame};
    fill(dc, RECT{0, 0, width, inner.top}, COLOR_BTNFACE);
    fill(dc, RECT{0, inner.bottom, width, height}, COLOR_BTNFACE);
    fill(dc, RECT{0, inner.top, inner.left, inner.bottom}, COLOR_BTNFACE);
    fill(dc, RECT{inner.right, inner.top, width, inner.bottom}, COLOR_BTNFACE);
    bevel(dc, outer, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    bevel(dc, RECT{1, 1, width - 1, height - 1}, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  }
  if (const RECT caption = captionRect(w); !rectEmpty(caption)) {
    // The caption counts as active when this window's top-level ancestor is the active window, so
    // child captions follow their top-level window.
    const bool active = wm().topLevelOf(w)->handle == wm().active();
    fill(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const RECT box = closeBoxRect(w);
    const RECT maximize = maximizeBoxRect(w);
    const RECT minimize = minimizeBoxRect(w);
    const RECT& leftmost = !rectEmpty(minimize) ? minimize : !rectEmpty(maximize) ? maximize : box;
    // Text starts 4 pixels in and stops 2 pixels before the leftmost caption box, or before the
    // caption's end when there are no boxes.
    RECT text{caption.left + 4, caption.top, rectEmpty(leftmost) ? caption.right - 2 : leftmost.left - 2, caption.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!rectEmpty(box)) drawCaptionBox(dc, box, Glyph::Close, closeEnabled(w));
    if (!rectEmpty(maximize)) drawCaptionBox(dc, maximize, (w->style & WS_MAXIMIZE) ? Glyph::Restore : Glyph::Maximize);
    if (!rectEmpty(minimize)) drawCaptionBox(dc, minimize, Glyph::Minimize);
  }
  if (const RECT bar = menuBarRect(w); !rectEmpty(bar)) {
    fill(dc, bar, COLOR_MENU);
    upperFloors().paintMenuBar(w->handle, dc, bar);
  }
  // The edges enclose the scroll bars too, so the client rectangle is first grown by each visible
  // bar. The static edge is inflated first. If both edges are set, the client edge lies outside
  // it.
  RECT edge = w->client;
  if (w->style & WS_VSCROLL) edge.right += scrollBarSize;
  if (w->style & WS_HSCROLL) edge.bottom += scrollBarSize;
  if (w->exStyle & WS_EX_STATICEDGE) {
    InflateRect(&edge, metrics::staticEdge, metrics::staticEdge);
    bevel(dc, edge, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    InflateRect(&edge, metrics::clientEdge, metrics::clientEdge);
    bevel(dc, edge, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    bevel(dc, RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1}, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  }
  if (w->style & (WS_HSCROLL | WS_VSCROLL)) upperFloors().paintScrollBars(w->handle, dc);
  releaseSurfaceDC(dc);
}

// Only the changed bounding rectangle goes to the backend. Top-level windows still lacking a
// surface or backend id are skipped.
void Painter::presentAll() {
  for (Window* top : wm().topLevels()) {
    if (!top->surface || !top->surfaceId) continue;
    const RECT changed = top->surface->takeDirty();
    if (!rectEmpty(changed)) backend().present(top->surfaceId, *top->surface, changed);
  }
}

// `top->surface` must exist. The old pixels are moved out before resizing, and the overlap is
// copied row by row. For example, 300×200 resized to 250×260 copies 200 rows of 250 pixels. The
// whole surface is then marked dirty.
void Painter::resizeSurface(Window* top) {
  Surface& s = *top->surface;
  const int oldWidth = s.width, oldHeight = s.height;
  std::vector<uint32_t> old = std::move(s.pixels);
  s.resize(top->rect.right - top->rect.left, top->rect.bottom - top->rect.top);
  const int rows = std::min(oldHeight, s.height), cols = std::min(oldWidth, s.width);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&s.pixels[static_cast<size_t>(y) * s.width], &old[static_cast<size_t>(y) * oldWidth],
                sizeof(uint32_t) * cols);
  s.markDirty(RECT{0, 0, s.width, s.height});
}

}  // namespace platform

using platform::Painter;
using platform::Window;
using platform::WindowManager;

// A null handle repaints every top-level window fully, frames and all descendants included.
// Otherwise only client areas are invalidated, children by the default rule.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) {
    for (Window* top : WindowManager::instance().topLevels()) Painter::invalidateEverything(top);
    return TRUE;
  }
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return FALSE;
  Painter::invalidate(w, rect, erase != FALSE);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return FALSE;
  Painter::validate(w, rect);
  return TRUE;
}

// The bounds are written even when the region is empty. The erase argument is ignored, and the
// return value reports only whether anything is pending.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.bounds();
  return w->update.empty() ? FALSE : TRUE;
}

// A window that is not really visible reports success without painting. Only this window is
// painted, not its children. WM_PAINT is skipped if WM_NCPAINT destroyed it.
BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return FALSE;
  if (!WindowManager::instance().reallyVisible(w)) return TRUE;
  platform::WindowRef ref(w);
  if (w->frameDirty) {
    w->frameDirty = false;
    WindowManager::instance().call(w, WM_NCPAINT, 1, 0);
  }
  if (ref.alive() && !w->update.empty()) WindowManager::instance().call(w, WM_PAINT, 0, 0);
  return TRUE;
}

// The region argument is ignored. RDW_ALLCHILDREN takes precedence over RDW_NOCHILDREN.
// Invalidation runs before validation, so with both flags the validated part ends up clean.
BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  WindowManager& wm = WindowManager::instance();
  std::vector<Window*> targets;
  if (hwnd == nullptr) {
    targets = wm.topLevels();
  } else if (Window* w = wm.find(hwnd)) {
    targets.push_back(w);
  } else {
    return FALSE;
  }
  const auto children = (flags & RDW_ALLCHILDREN)  ? Painter::Children::All
                        : (flags & RDW_NOCHILDREN) ? Painter::Children::None
                                                   : Painter::Children::UnlessClipped;
  for (Window* w : targets) {
    if (flags & RDW_INVALIDATE) Painter::invalidate(w, rect, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_FRAME) w->frameDirty = true;
    if (flags & RDW_VALIDATE) Painter::validate(w, rect);
  }
  if (flags & RDW_UPDATENOW) {
    // Handles are copied because `UpdateWindow` may destroy windows. With RDW_ALLCHILDREN each
    // child is updated recursively, re-found by handle first.
    std::vector<HWND> handles;
    for (Window* w : targets) handles.push_back(w->handle);
    for (HWND h : handles) {
      UpdateWindow(h);
      if (!(flags & RDW_ALLCHILDREN)) continue;
      Window* w = wm.find(h);
      if (!w) continue;
      std::vector<HWND> below;
      for (Window* c : w->children) below.push_back(c->handle);
      for (HWND c : below) RedrawWindow(c, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  return TRUE;
}

// The update region is copied and cleared before any drawing, so invalidations made during
// WM_PAINT remain for the next round. The DC is clipped to the copied region. `fErase` stays FALSE
// from the memset unless erasing was pending and WM_ERASEBKGND returned zero.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = WindowManager::instance().find(hwnd);
  if (!w || !paint) return nullptr;
  platform::WindowRef ref(w);
  std::memset(paint, 0, sizeof *paint);
  if (w->frameDirty) {
    w->frameDirty = false;
    WindowManager::instance().call(w, WM_NCPAINT, 1, 0);
    if (!ref.alive()) return nullptr;
  }
  const platform::Region area = w->update;
  const bool erase = w->erasePending;
  Painter::validate(w, nullptr);
  HDC dc = Painter::clientDC(w, &area);
  paint->hdc = dc;
  paint->rcPaint = area.bounds();
  if (erase) paint->fErase = WindowManager::instance().call(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

// The window handle is unused; the DC is released whatever window it came from.
BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return FALSE;
  platform::releaseSurfaceDC(paint->hdc);
  return TRUE;
}

// A null handle yields a memory DC, which `ReleaseDC` deletes. Window DCs are recorded in
// `heldDCs` so `ReleaseDC` can tell them apart.
HDC WINAPI GetDC(HWND hwnd) {
  if (hwnd == nullptr) return CreateCompatibleDC(nullptr);
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return nullptr;
  HDC dc = Painter::clientDC(w, nullptr);
  if (dc) w->heldDCs.push_back(dc);
  return dc;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return nullptr;
  HDC dc = Painter::windowDC(w);
  if (dc) w->heldDCs.push_back(dc);
  return dc;
}

// Returns 0 for a DC this window does not hold. `std::erase` removes every copy of the handle
// before the DC is released once.
int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
  if (dc == nullptr) return 0;
  if (hwnd == nullptr) return DeleteDC(dc) ? 1 : 0;
  Window* w = WindowManager::instance().find(hwnd);
  if (!w) return 0;
  const auto erased = std::erase(w->heldDCs, dc);
  if (!erased) return 0;
  platform::releaseSurfaceDC(dc);
  return 1;
}
