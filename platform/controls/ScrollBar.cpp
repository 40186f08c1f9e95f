// Scroll bars: layout, drawing and mouse tracking, for standard bars and the SCROLLBAR control.
#include "controls/ScrollBar.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "controls/Draw.h"
#include "controls/ControlWindow.h"
#include "core/DefWindowProc.h"

namespace platform::controls {
namespace {

// The standard bars of windows that have been given one.
struct StandardBars {
  ScrollBar horizontal;
  ScrollBar vertical;
};
// Keyed by window handle; entries are added by SetScrollInfo and removed only when another window
// gets its first entry.
std::unordered_map<HWND, StandardBars> standardBars;

// The bar `which` of `hwnd`; a standard bar is made on first use when `make` is set.
ScrollBar* barOf(HWND hwnd, int which, bool make = false) {
  // SB_CTL looks inside a SCROLLBAR control window; any other window gives null.
  if (which == SB_CTL) {
    ScrollBarControl* control = ControlWindow<ScrollBarControl>::find(hwnd);
    return control ? &control->bar : nullptr;
  }
  if (which != SB_HORZ && which != SB_VERT) return nullptr;
  auto it = standardBars.find(hwnd);
  if (it == standardBars.end()) {
    if (!make) return nullptr;
    // Entries of destroyed windows are dropped before adding one, so the map does not keep a
    // record for every window that ever scrolled.
    std::erase_if(standardBars, [](const auto& entry) { return !IsWindow(entry.first); });  // windows gone since
    it = standardBars.emplace(hwnd, StandardBars{}).first;
  }
  // Pointers into an unordered_map survive later inserts but not an erase_if that removes this
  // window, which is why track looks its bar up again.
  return which == SB_HORZ ? &it->second.horizontal : &it->second.vertical;
}
// Timer id for the press repeat: the first repeat comes after firstRepeatDelay ms, later ones
// every repeatInterval ms.
constexpr UINT_PTR trackTimer = 0xB001;
constexpr UINT firstRepeatDelay = 400;
constexpr UINT repeatInterval = 60;
// Smallest thumb in pixels; a shaft shorter than this gets no thumb at all.
constexpr int minimumThumb = 8;

// A SCROLLBAR control is horizontal unless SBS_VERT is set.
bool controlIsHorizontal(HWND hwnd) { return !(GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT); }

// A standard bar's rectangle in window coordinates (beside the client area) and whether the window shows it.
bool standardBarRect(HWND hwnd, int which, RECT& bar) {
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // No rectangle when the window's style lacks this bar's scroll style bit.
  if (!(style & (which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) return false;
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // Shifting the client rectangle by its screen origin relative to the window's top-left puts it
  // in window coordinates, so the bar lies just below or right of the client area, scrollBarSize
  // thick.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  if (which == SB_HORZ) bar = {client.left, client.bottom, client.right, client.bottom + scrollBarSize};
  else bar = {client.right, client.top, client.right + scrollBarSize, client.bottom};
  return true;
}

// The rectangle of a bar in screen coordinates, for hit testing a pointer.
bool screenBarRect(HWND hwnd, int which, RECT& bar) {
  // A control's bar fills its client area.
  if (which == SB_CTL) {
    bar = clientRect(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&bar, origin.x, origin.y);
    return true;
  }
  if (!standardBarRect(hwnd, which, bar)) return false;
  RECT window{};
  GetWindowRect(hwnd, &window);
  OffsetRect(&bar, window.left, window.top);
  return true;
}

void repaintBar(HWND hwnd, int which) {
  if (which == SB_CTL) {
    // A control repaints through its own WM_PAINT; a standard bar is in the non-client area, so it
    // is drawn at once into the window DC, and only when the window is visible.
    InvalidateRect(hwnd, nullptr, FALSE);
  } else if (IsWindowVisible(hwnd)) {
    HDC dc = GetWindowDC(hwnd);
    if (dc) {
      paintStandardBars(hwnd, dc);
      ReleaseDC(hwnd, dc);
    }
  }
}

// Clamping in 64 bits keeps sums such as max - page + 1 from overflowing int before they are
// limited.
int clampInt(int64_t v, int low, int high) { return static_cast<int>(std::clamp<int64_t>(v, low, high)); }

void send(HWND owner, int which, bool horizontal, WORD code, int position) {
  // A control reports to its parent with its own handle in lParam; a standard bar reports to its
  // own window with lParam 0.
  HWND target = which == SB_CTL ? GetParent(owner) : owner;
  LPARAM control = which == SB_CTL ? reinterpret_cast<LPARAM>(owner) : 0;
  // Only the low 16 bits of the position fit in wParam.
  SendMessageW(target, horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
               control);
}

// lineDown and any part not listed give SB_LINEDOWN; track calls this only for arrows and page
// areas.
WORD codeOf(ScrollBar::Part part) {
  switch (part) {
    case ScrollBar::Part::lineUp: return SB_LINEUP;
    case ScrollBar::Part::pageUp: return SB_PAGEUP;
    case ScrollBar::Part::pageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
  }
}

}  // namespace

int ScrollBar::highestPos() const {
  // The highest position at which a full page still fits, max - page + 1 with page 0 counted as 1;
  // e.g. range 0..99 with page 10 gives 90. It is held within [min, max], or is min when max <
  // min.
  int64_t highest = static_cast<int64_t>(max) - std::max<UINT>(page, 1) + 1;
  return clampInt(highest, min, std::max(min, max));
}

bool ScrollBar::scrollable() const {
  // Scrollable while the range is not inverted and the page is smaller than its width max - min +
  // 1; e.g. 0..99 with page 99 is scrollable, with page 100 it is not.
  return min <= max && static_cast<int64_t>(page) <= static_cast<int64_t>(max) - min;
}

void ScrollBar::apply(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min = info.nMin;
    max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) page = info.nPage;
  if (info.fMask & SIF_POS) pos = info.nPos;
  // From now on GetScrollInfo answers for this bar and track accepts presses on it.
  set = true;
  // A page wider than the range (such as 0xFFFFFFFF from "width − 1" of an empty client) is limited to it.
  int64_t range = static_cast<int64_t>(max) - min + 1;
  // An inverted range (max < min) makes the page 0.
  page = static_cast<UINT>(std::clamp<int64_t>(page, 0, std::max<int64_t>(range, 0)));
  // e.g. pos 150 in 0..99 with page 10 becomes 90; highestPos never returns less than min, so the
  // bounds are ordered.
  pos = std::clamp(pos, min, highestPos());
  // During a thumb drag the track position belongs to the drag; otherwise it follows pos.
  if (!tracking) trackPos = pos;
}

void ScrollBar::fill(SCROLLINFO& info) const {
  if (info.fMask & SIF_RANGE) {
    info.nMin = min;
    info.nMax = max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = page;
  if (info.fMask & SIF_POS) info.nPos = pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = tracking ? trackPos : pos;
}

ScrollBar::Layout ScrollBar::layout(const RECT& rect, bool horizontal) const {
  Layout l;
  l.length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
  int thickness = horizontal ? rect.bottom - rect.top : rect.right - rect.left;
  // Arrow buttons are square at the bar's thickness, but each shrinks to half the length on a bar
  // too short for that, leaving no shaft.
  l.arrow = std::min(thickness, l.length / 2);
  int shaft = l.length - 2 * l.arrow;
  // When nothing can scroll or the shaft is too short, only the arrows are laid out and
  // thumbLength stays 0.
  if (!scrollable() || shaft < minimumThumb) return l;
  int64_t range = static_cast<int64_t>(max) - min + 1;
  // The thumb takes the page's share of the shaft; e.g. shaft 200, page 10, range 100 gives 20. A
  // page of 0 gives a square thumb at the bar's thickness.
  int thumb = page ? static_cast<int>(shaft * static_cast<int64_t>(page) / range) : thickness;
  l.thumbLength = std::clamp(thumb, minimumThumb, shaft);
  int span = highestPos() - min;
  int shown = tracking ? trackPos : pos;
  // The position maps linearly onto the shaft left free by the thumb; e.g. free 180, span 90,
  // position 45 gives offset 90.
  int offset = span > 0 ? static_cast<int>(static_cast<int64_t>(shaft - l.thumbLength) * (shown - min) / span) : 0;
  l.thumbStart = l.arrow + std::clamp(offset, 0, shaft - l.thumbLength);
  return l;
}

ScrollBar::Part ScrollBar::partAt(const RECT& rect, bool horizontal, POINT point) const {
  if (!PtInRect(&rect, point)) return Part::none;
  Layout l = layout(rect, horizontal);
  int at = horizontal ? point.x - rect.left : point.y - rect.top;
  if (at < l.arrow) return Part::lineUp;
  // Arrows are tested before the shaft, so on a bar with no shaft the two halves are the two
  // arrows.
  if (at >= l.length - l.arrow) return Part::lineDown;
  // A shaft without a thumb hits nothing.
  if (l.thumbLength == 0) return Part::none;
  if (at < l.thumbStart) return Part::pageUp;
  if (at < l.thumbStart + l.thumbLength) return Part::thumb;
  return Part::pageDown;
}

void ScrollBar::paint(HDC dc, const RECT& r, bool horizontal, bool enabled) const {
  Layout l = layout(r, horizontal);
  auto span = [&](int from, int to) {
    return horizontal ? RECT{r.left + from, r.top, r.left + to, r.bottom} : RECT{r.left, r.top + from, r.right, r.top + to};
  };
  // Arrows look disabled when the window is disabled or nothing can scroll.
  bool active = enabled && scrollable();
  // A part looks pressed only while it is the pressed part and the pointer is still over it, so
  // sliding off a held arrow lets it pop back up.
  auto look = [&](Part part) { return pressedLook && pressed == part; };
  drawArrowButton(dc, span(0, l.arrow), horizontal ? Arrow::left : Arrow::up, look(Part::lineUp), active);
  drawArrowButton(dc, span(l.length - l.arrow, l.length), horizontal ? Arrow::right : Arrow::down,
                  look(Part::lineDown), active);
  if (l.thumbLength == 0) {
    fillSysColor(dc, span(l.arrow, l.length - l.arrow), COLOR_SCROLLBAR);
    return;
  }
  // A pressed page area is darkened on its side of the thumb.
  fillSysColor(dc, span(l.arrow, l.thumbStart), look(Part::pageUp) ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR);
  fillSysColor(dc, span(l.thumbStart + l.thumbLength, l.length - l.arrow),
               look(Part::pageDown) ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR);
  RECT thumb = span(l.thumbStart, l.thumbStart + l.thumbLength);
  fillSysColor(dc, thumb, COLOR_BTNFACE);
  drawRaised(dc, thumb);
}

namespace {

// Runs a press on a bar until the button is released: arrows and page areas repeat while held over,
// the thumb reports its track position on every move. The position itself changes only by SetScrollInfo.
void track(HWND owner, int which, POINT start) {
  ScrollBar* bar = barOf(owner, which);
  RECT rect{};
  // A bar never set by SetScrollInfo, or one the window's style does not show, takes no press.
  if (!bar || !bar->set || !screenBarRect(owner, which, rect)) return;
  bool horizontal = which == SB_CTL ? controlIsHorizontal(owner) : which == SB_HORZ;
  ScrollBar::Part part = bar->partAt(rect, horizontal, start);
  // A miss, a bar with nothing to scroll, or a disabled window ends here, before capture is taken.
  if (part == ScrollBar::Part::none || !bar->scrollable() || !IsWindowEnabled(owner)) return;

  int grab = 0;  // pointer offset into the thumb
  bar->pressed = part;
  bar->pressedLook = true;
  if (part == ScrollBar::Part::thumb) {
    ScrollBar::Layout l = bar->layout(rect, horizontal);
    // grab is the pointer's offset into the thumb, so dragging keeps that same point of the thumb
    // under the pointer.
    grab = (horizontal ? start.x - rect.left : start.y - rect.top) - l.thumbStart;
    bar->tracking = true;
    bar->trackPos = bar->pos;
  }
  // The loop below runs only while the owner holds capture, so losing capture to another window
  // also ends tracking.
  SetCapture(owner);
  repaintBar(owner, which);
  if (part != ScrollBar::Part::thumb) {
    // The first line or page step is sent at once; repeats begin only when the timer fires.
    send(owner, which, horizontal, codeOf(part), 0);
    SetTimer(owner, trackTimer, firstRepeatDelay, nullptr);
  }

  // Messages dispatched inside the loop can destroy the window or its bar, so the bar is looked up
  // again before each use.
  auto current = [&] { return IsWindow(owner) ? barOf(owner, which) : nullptr; };
  bool repeating = false;
  while (GetCapture() == owner) {
    MSG msg;
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT is posted again so the application's own message loop still receives it and exits.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      break;
    }
    // Only the owner's mouse messages and the repeat timer drive tracking; everything else is
    // dispatched as usual, so other windows keep working during a press.
    bool ours = msg.hwnd == owner && ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                                      (msg.message == WM_TIMER && msg.wParam == trackTimer));
    if (!ours) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    if (msg.message == WM_LBUTTONUP) break;
    if (!(bar = current()) || !screenBarRect(owner, which, rect)) break;
    // Where the pointer was when the message was made (a timer has no position of its own).
    POINT at{};
    if (msg.message == WM_TIMER) {
      GetCursorPos(&at);
    } else {
      at = pointFromLParam(msg.lParam);
      ClientToScreen(owner, &at);
    }
    if (part == ScrollBar::Part::thumb) {
      // A thumb drag reacts only to moves; clicks and timer ticks are skipped.
      if (msg.message != WM_MOUSEMOVE) continue;
      ScrollBar::Layout l = bar->layout(rect, horizontal);
      int room = l.length - 2 * l.arrow - l.thumbLength;
      int offset = (horizontal ? at.x - rect.left : at.y - rect.top) - grab - l.arrow;
      int span = bar->highestPos() - bar->min;
      // The pointer's offset in the free shaft maps back to a position, rounded to nearest; e.g.
      // room 180, span 90, offset 91 gives (91 * 90 + 90) / 180 = 46 above min.
      int next = room > 0 ? bar->min + static_cast<int>((static_cast<int64_t>(std::clamp(offset, 0, room)) * span +
                                                         room / 2) / room)
                          : bar->min;
      // Only a changed position repaints and sends SB_THUMBTRACK, so moves within one step send
      // nothing.
      if (next != bar->trackPos) {
        bar->trackPos = next;
        repaintBar(owner, which);
        send(owner, which, horizontal, SB_THUMBTRACK, next);
      }
      continue;
    }
    // Layout is recomputed each time, so if the owner moves the thumb by SetScrollInfo, a held
    // page area stops repeating once the thumb passes under the pointer.
    bool over = bar->partAt(rect, horizontal, at) == part;
    if (over != bar->pressedLook) {
      bar->pressedLook = over;
      repaintBar(owner, which);
    }
    if (msg.message == WM_TIMER && over) {
      if (!repeating) {
        repeating = true;
        // The first tick, after firstRepeatDelay, switches the timer to repeatInterval for the
        // ticks that follow.
        SetTimer(owner, trackTimer, repeatInterval, nullptr);
      }
      send(owner, which, horizontal, codeOf(part), 0);
    }
  }
  // If the window was destroyed while messages were dispatched, no timer, capture or bar remains
  // to clean up.
  if (!IsWindow(owner)) return;
  KillTimer(owner, trackTimer);
  if (GetCapture() == owner) ReleaseCapture();
  if (!(bar = current())) return;
  // Read before the state is cleared, since once tracking is false fill and layout report pos
  // again.
  int finalPos = bar->trackPos;
  bool wasThumb = bar->tracking;
  bar->pressed = ScrollBar::Part::none;
  bar->pressedLook = false;
  bar->tracking = false;
  repaintBar(owner, which);
  // SB_THUMBPOSITION carries the final dragged position; SB_ENDSCROLL then closes the press unless
  // the window went away during the first send.
  if (wasThumb) send(owner, which, horizontal, SB_THUMBPOSITION, finalPos);
  if (IsWindow(owner)) send(owner, which, horizontal, SB_ENDSCROLL, 0);
}

}  // namespace

RECT scrollBarPartRect(HWND hwnd, int which, ScrollBar::Part part) {
  ScrollBar* bar = IsWindow(hwnd) ? barOf(hwnd, which) : nullptr;
  // A bar never set lays out as a default, non-scrollable bar, so only its arrow rectangles come
  // back non-empty.
  static const ScrollBar unset;
  RECT rect{};
  if (!screenBarRect(hwnd, which, rect)) return RECT{};
  bool horizontal = which == SB_CTL ? controlIsHorizontal(hwnd) : which == SB_HORZ;
  ScrollBar::Layout l = (bar ? *bar : unset).layout(rect, horizontal);
  int from = 0, to = 0;
  switch (part) {
    case ScrollBar::Part::lineUp: to = l.arrow; break;
    case ScrollBar::Part::lineDown: from = l.length - l.arrow; to = l.length; break;
    case ScrollBar::Part::pageUp: from = l.arrow; to = l.thumbStart; break;
    case ScrollBar::Part::thumb: from = l.thumbStart; to = l.thumbStart + l.thumbLength; break;
    case ScrollBar::Part::pageDown: from = l.thumbStart + l.thumbLength; to = l.length - l.arrow; break;
    case ScrollBar::Part::none: break;
  }
  // Page areas and the thumb are empty when there is no thumb; an empty page area beside a thumb
  // at either end is caught by the next test.
  if (part != ScrollBar::Part::lineUp && part != ScrollBar::Part::lineDown && l.thumbLength == 0) return RECT{};
  if (to <= from) return RECT{};
  return horizontal ? RECT{rect.left + from, rect.top, rect.left + to, rect.bottom}
                    : RECT{rect.left, rect.top + from, rect.right, rect.top + to};
}

void ScrollBarControl::paint(HWND hwnd, HDC dc) const {
  bar.paint(dc, clientRect(hwnd), controlIsHorizontal(hwnd), IsWindowEnabled(hwnd));
}

LRESULT ScrollBarControl::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // track runs its own message loop, so this returns only after the button is released.
  if (message == WM_LBUTTONDOWN) {
    POINT at = pointFromLParam(lParam);
    ClientToScreen(hwnd, &at);
    track(hwnd, SB_CTL, at);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls

using platform::controls::barOf;

int WINAPI SetScrollInfo(HWND hwnd, int which, LPCSCROLLINFO info, BOOL redraw) {
  // make is set, so a standard bar's state is created by its first SetScrollInfo; SB_CTL still
  // needs an existing SCROLLBAR control.
  platform::controls::ScrollBar* bar = info && IsWindow(hwnd) ? barOf(hwnd, which, true) : nullptr;
  if (!bar) return 0;  // SB_CTL of a window that is not a SCROLLBAR control included
  bar->apply(*info);
  if (which == SB_CTL) {
    if (redraw) platform::controls::repaintBar(hwnd, which);
    // A control's visibility is left alone; only its new position is returned.
    return bar->pos;
  }
  // A standard bar shows exactly while the page is smaller than the range; showing or hiding it changes the
  // client area, which re-enters the window (WM_SIZE) before this returns.
  bool show = bar->scrollable() || (info->fMask & SIF_DISABLENOSCROLL);
  DWORD bit = which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  bool shown = style & bit;
  if (show != shown) {
    SetWindowLongPtrW(hwnd, GWL_STYLE, show ? style | bit : style & ~static_cast<LONG_PTR>(bit));
    // SWP_FRAMECHANGED makes the window recompute its non-client area, so the client area shrinks
    // or grows by the bar.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (redraw && show) {
    platform::controls::repaintBar(hwnd, which);
  }
  // Looked up again because the re-entrant WM_SIZE may have destroyed the window.
  bar = IsWindow(hwnd) ? barOf(hwnd, which) : nullptr;
  return bar ? bar->pos : 0;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int which, LPSCROLLINFO info) {
  platform::controls::ScrollBar* bar = info && IsWindow(hwnd) ? barOf(hwnd, which) : nullptr;
  // A bar that was never set fails the same way as a bar that does not exist.
  if (!bar || !bar->set) return FALSE;
  bar->fill(*info);
  return TRUE;
}

namespace platform::controls {

void paintStandardBars(HWND hwnd, HDC windowDC) {
  // A bar shown by style but never set paints as a default, non-scrollable bar.
  static const controls::ScrollBar unset;
  const controls::ScrollBar* h = controls::barOf(hwnd, SB_HORZ);
  const controls::ScrollBar* v = controls::barOf(hwnd, SB_VERT);
  RECT horizontal{}, vertical{};
  bool hasH = controls::standardBarRect(hwnd, SB_HORZ, horizontal);
  bool hasV = controls::standardBarRect(hwnd, SB_VERT, vertical);
  bool enabled = IsWindowEnabled(hwnd);
  if (hasH) (h ? *h : unset).paint(windowDC, horizontal, true, enabled);
  if (hasV) (v ? *v : unset).paint(windowDC, vertical, false, enabled);
  // With both bars present, the square where they meet is filled with the button face.
  if (hasH && hasV) {
    RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
    controls::fillSysColor(windowDC, corner, COLOR_BTNFACE);
  }
}

void trackStandardBar(HWND hwnd, int bar, POINT screenPoint) {
  // SB_CTL and any other value are ignored; a control tracks through its own WM_LBUTTONDOWN.
  if (bar == SB_HORZ || bar == SB_VERT) track(hwnd, bar, screenPoint);
}

}  // namespace platform::controls
