// "msctls_updown32": the arrows, their repeat timer and the position they step.
#include "controls/UpDown.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

constexpr UINT_PTR repeatTimer = 1;
// A held arrow steps once on the press, again after 400 ms, then every 80 ms.
constexpr UINT firstRepeatDelay = 400;
constexpr UINT repeatInterval = 80;

bool horizontal(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & UDS_HORZ; }
// A horizontal control reports to its parent through WM_HSCROLL, a vertical one through
// WM_VSCROLL.
UINT scrollMessage(HWND hwnd) { return horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL; }

// The two arrows' rectangles: up (top or right) first.
void arrowRects(HWND hwnd, RECT& up, RECT& down) {
  RECT r = clientRect(hwnd);
  up = down = r;
  if (horizontal(hwnd)) {
    int middle = (r.left + r.right) / 2;
    down.right = middle;
    up.left = middle;
  } else {
    // The rectangle is split in half: a client area 20 pixels tall gives up 0 to 10 and down 10 to
    // 20, and since PtInRect leaves out the bottom edge, row 10 belongs to down.
    int middle = (r.top + r.bottom) / 2;
    up.bottom = middle;
    down.top = middle;
  }
}

void report(HWND hwnd, WORD code, int position) {
  // The scroll code goes in the low word and the position, cut to 16 bits, in the high word.
  SendMessageW(GetParent(hwnd), scrollMessage(hwnd), MAKEWPARAM(code, static_cast<WORD>(position)),
               reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

UpDown::Part UpDown::partAt(HWND hwnd, POINT point) {
  RECT up, down;
  arrowRects(hwnd, up, down);
  if (PtInRect(&up, point)) return Part::up;
  if (PtInRect(&down, point)) return Part::down;
  return Part::none;
}

// One step of the held arrow toward its end of the range; repeated holds take larger steps.
void UpDown::step(HWND hwnd) {
  // step and release are static and look the state up again after every message to the parent,
  // since the parent's handler can destroy the window.
  UpDown* self = ControlWindow<UpDown>::find(hwnd);
  if (!self || self->held == Part::none) return;
  // Each arrow moves toward its own end of the range: with the defaults up 0 and down 100, the up
  // arrow lowers pos.
  int target = self->held == Part::up ? self->upEnd : self->downEnd;
  int direction = target > self->pos ? 1 : target < self->pos ? -1 : 0;
  if (direction == 0) return;  // already at that end: no wrap, no report
  // Steps are 1 until ten timer ticks have passed, then 2, and 5 from the twentieth; the amount is
  // cut so the position never passes the end, so 98 going toward 100 by 5 stops at 100.
  int amount = self->repeats >= 20 ? 5 : self->repeats >= 10 ? 2 : 1;
  int next = target > self->pos ? std::min(self->pos + amount, target) : std::max(self->pos - amount, target);

  NMUPDOWN change{};
  change.hdr.hwndFrom = hwnd;
  change.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = self->pos;
  change.iDelta = next - self->pos;
  // A nonzero reply to UDN_DELTAPOS refuses the step: the position stays and no scroll is
  // reported.
  if (SendMessageW(GetParent(hwnd), WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change))) return;
  if (!(self = ControlWindow<UpDown>::find(hwnd))) return;
  self->pos = next;
  // The parent may set the position again from inside this report; the next step starts from there.
  report(hwnd, SB_THUMBPOSITION, next);
}

void UpDown::release(HWND hwnd) {
  UpDown* self = ControlWindow<UpDown>::find(hwnd);
  if (!self || self->held == Part::none) return;
  // The state is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that comes back finds
  // nothing held and returns at once.
  self->held = Part::none;
  self->pressedLook = false;
  KillTimer(hwnd, repeatTimer);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (GetCapture() == hwnd) ReleaseCapture();
  // The end report carries the current position, and is sent only while a state still exists for
  // hwnd.
  if ((self = ControlWindow<UpDown>::find(hwnd))) report(hwnd, SB_ENDSCROLL, self->pos);
}

void UpDown::paint(HWND hwnd, HDC dc) const {
  RECT up, down;
  arrowRects(hwnd, up, down);
  bool enabled = IsWindowEnabled(hwnd);
  bool horz = horizontal(hwnd);
  // Only the held arrow can look pressed, and only while the pointer is over it; a horizontal
  // control's up arrow points right.
  drawArrowButton(dc, up, horz ? Arrow::right : Arrow::up, pressedLook && held == Part::up, enabled);
  drawArrowButton(dc, down, horz ? Arrow::left : Arrow::down, pressedLook && held == Part::down, enabled);
}

LRESULT UpDown::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ENABLE:
      // Disabling the control in the middle of a press ends the press.
      if (!wParam) release(hwnd);
      return 0;
    case WM_LBUTTONDOWN: {
      // The arrows never take the focus.
      Part part = partAt(hwnd, pointFromLParam(lParam));
      // A second press while one is held is ignored.
      if (part == Part::none || held != Part::none) return 0;
      held = part;
      pressedLook = true;
      repeats = 0;
      SetCapture(hwnd);
      SetTimer(hwnd, repeatTimer, firstRepeatDelay, nullptr);
      InvalidateRect(hwnd, nullptr, FALSE);
      // The first step happens on the press itself; the timer brings the rest.
      step(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (held != Part::none) {
        bool over = partAt(hwnd, pointFromLParam(lParam)) == held;
        if (over != pressedLook) {
          pressedLook = over;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_TIMER:
      if (wParam == repeatTimer && held != Part::none) {
        // The first tick, after 400 ms, sets the timer again at 80 ms; repeats counts every tick,
        // so it keeps growing while the pointer is away from the arrow.
        if (repeats++ == 0) SetTimer(hwnd, repeatTimer, repeatInterval, nullptr);
        // With the pointer off the held arrow, ticks still pass but nothing steps.
        if (pressedLook) step(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
      release(hwnd);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) release(hwnd);
      return 0;
    case UDM_SETRANGE:  // wParam (a redraw flag) is not used
      // The ends are read as signed 16-bit values and are not put in order, so upEnd can be the
      // larger one; pos is not clamped again here.
      upEnd = static_cast<SHORT>(LOWORD(lParam));
      downEnd = static_cast<SHORT>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(upEnd), static_cast<WORD>(downEnd));
    case UDM_SETPOS: {
      int previous = pos;
      int low = std::min(upEnd, downEnd);
      int high = std::max(upEnd, downEnd);
      // The new position is clamped whichever end is larger: with ends 100 and 0, a request of 150
      // gives 100; the old position is returned.
      pos = std::clamp<int>(static_cast<SHORT>(LOWORD(lParam)), low, high);
      return previous;
    }
    case UDM_GETPOS:
      // The position goes in the low word, with 0 in the high word.
      return MAKELONG(static_cast<WORD>(pos), 0);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
