// The default answers of a window procedure, and the mouse tracking of the frame: moving by the caption,
// sizing by the frame, the close box.
#include "core/DefWindowProc.h"

#include "core/MessageQueue.h"
#include "backend/UpperFloors.h"
#include "core/Painter.h"
#include "core/WindowManager.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Every frame helper here goes through this shortcut to the single WindowManager.
WindowManager& wm() { return WindowManager::instance(); }

// Gives the screen point relative to the window's outer top-left corner, in left and top; right
// and bottom stay zero and callers read only the first two fields.
RECT inWindow(const Window* w, POINT screen) {
  const RECT r = wm().windowRectOnScreen(w);
  return RECT{screen.x - r.left, screen.y - r.top, 0, 0};
}

// Sorts a screen point into a hit code: outside the outer rectangle, then the client area, then
// the frame band, then the caption boxes, the caption, the menu bar and the scroll bars, with
// HTBORDER for anything left over. The order matters: the boxes lie inside the caption, and the
// caption and menu bar start at the frame band's inner edge.
LRESULT hitTest(const Window* w, POINT screen) {
  const RECT outer = wm().windowRectOnScreen(w);
  if (!PtInRect(&outer, screen)) return HTNOWHERE;
  const RECT at = inWindow(w, screen);
  const POINT p{at.left, at.top};
  if (PtInRect(&w->client, p)) return HTCLIENT;
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const int frame = frameThickness(w->style, w->exStyle, w->isChild());
  // The band is `frame` units wide on each side in window coordinates, so a point at x = width -
  // frame is already inside it.
  const bool inFrame = p.x < frame || p.y < frame || p.x >= width - frame || p.y >= height - frame;
  if (inFrame) {
    // A frame that cannot size, or a maximised window, reports a plain border, so neither a sizing
    // cursor nor a drag follows.
    if (!(w->style & WS_THICKFRAME) || (w->style & WS_MAXIMIZE)) return HTBORDER;
    // A corner reaches a caption height plus the frame along each edge: on the top band a point
    // with x below caption + frame is HTTOPLEFT rather than HTTOP, and the side bands test y
    // against the same length.
    const int corner = metrics::caption + frame;
    const bool left = p.x < corner, right = p.x >= width - corner;
    const bool top = p.y < corner, bottom = p.y >= height - corner;
    if (p.y < frame) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= height - frame) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < frame) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (const RECT box = closeBoxRect(w); PtInRect(&box, p)) return HTCLOSE;
  if (const RECT box = maximizeBoxRect(w); PtInRect(&box, p)) return HTMAXBUTTON;
  if (const RECT box = minimizeBoxRect(w); PtInRect(&box, p)) return HTMINBUTTON;
  if (const RECT caption = captionRect(w); PtInRect(&caption, p)) return HTCAPTION;
  if (const RECT bar = menuBarRect(w); PtInRect(&bar, p)) return HTMENU;
  const bool besideV = (w->style & WS_VSCROLL) && p.x >= w->client.right && p.x < w->client.right + scrollBarSize;
  const bool belowH = (w->style & WS_HSCROLL) && p.y >= w->client.bottom && p.y < w->client.bottom + scrollBarSize;
  // The square where both scroll bars meet acts as a bottom-right sizing grip when the frame can
  // size.
  if (besideV && belowH) return (w->style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTBORDER;
  if (besideV && p.y >= w->client.top && p.y < w->client.bottom) return HTVSCROLL;
  if (belowH && p.x >= w->client.left && p.x < w->client.right) return HTHSCROLL;
  return HTBORDER;
}

// Follows the mouse with the left button down until it is released (true) or the tracking is cancelled
// by Escape or a lost capture (false). Other messages are dispatched meanwhile; a WM_QUIT is posted again.
bool trackLeftButton(Window* w, const std::function<void(POINT screen)>& moved) {
  WindowRef ref(w);
  const HWND hwnd = w->handle;
  // The capture routes every mouse message here; if another window takes it, or it is released,
  // the loop ends at the next message.
  SetCapture(hwnd);
  bool released = false;
  MSG msg;
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // GetMessageW has already removed the WM_QUIT, so posting it again lets the caller's own
      // loop see it and stop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0 || !ref.alive() || GetCapture() != hwnd) break;
    if (msg.message == WM_LBUTTONUP) {
      released = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      POINT p;
      // The position comes from the cursor rather than from the message, so `moved` always gets
      // screen coordinates.
      GetCursorPos(&p);
      moved(p);
      if (!ref.alive()) break;
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    // Other mouse and keyboard messages are swallowed while tracking, so no click or key reaches a
    // window in the middle of a drag.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (!ref.alive()) break;
  }
  // The capture is released only if this window still holds it, so one taken by another window
  // during tracking is left alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  return released && ref.alive();
}

// Each move is computed afresh from the rectangle at the press and the press point, so refused or
// clipped moves do not build up. The caption moves the whole rectangle; a frame zone moves only
// its own edges.
void moveOrSize(Window* w, LRESULT hit, POINT start) {
  if (w->style & WS_MAXIMIZE) return;  // a maximised window stays where it is
  const RECT startRect = w->rect;
  const HWND hwnd = w->handle;
  trackLeftButton(w, [&](POINT p) {
    const int dx = p.x - start.x, dy = p.y - start.y;
    RECT r = startRect;
    if (hit == HTCAPTION) {
      OffsetRect(&r, dx, dy);
    } else {
      // A moving edge stops 112 units short of the opposite edge horizontally, and 27 vertically:
      // with left 100, right 300 and dx +150, left becomes min(250, 188) = 188.
      if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) r.left = std::min(r.left + dx, r.right - 112);
      if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) r.right = std::max(r.right + dx, r.left + 112);
      if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) r.top = std::min(r.top + dy, r.bottom - 27);
      if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) r.bottom = std::max(r.bottom + dy, r.top + 27);
    }
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  });
}

// A caption box acts when the button is released over the same box.
void pressCaptionBox(Window* w, LRESULT hit) {
  const HWND hwnd = w->handle;
  // The move handler is empty: nothing changes while the button is held over a box.
  if (!trackLeftButton(w, [](POINT) {})) return;
  // The window is looked up again by handle, because a message dispatched during tracking may have
  // destroyed it.
  Window* still = wm().find(hwnd);
  if (!still) return;
  POINT p;
  GetCursorPos(&p);
  // Moving off the box before releasing cancels the press.
  if (hitTest(still, p) != hit) return;
  // Any hit other than close or minimise is the maximise box, which toggles between maximise and
  // restore.
  const WPARAM command = hit == HTCLOSE         ? SC_CLOSE
                         : hit == HTMINBUTTON   ? SC_MINIMIZE
                         : (still->style & WS_MAXIMIZE) ? SC_RESTORE
                                                        : SC_MAXIMIZE;
  SendMessageW(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(p.x, p.y));
}

// Maximised: the outer rectangle fills the desktop's work area; restored: back where it was. A window
// manager keeps that state itself and places the window, the layer following its frames; without one
// the layer places the window.
void setMaximized(Window* w, bool maximize) {
  // Children are left alone, and so is a window already in the requested state; the two negations
  // compare the style flag and the request as booleans.
  if (w->parent || !(w->style & WS_MAXIMIZE) == !maximize) return;
  // When the backend maximises the surface itself, the layer only takes on its state and geometry
  // through followMaximized.
  if (w->surfaceId && backend().maximizeWindow(w->surfaceId, maximize)) return wm().followMaximized(w, maximize);
  RECT target = w->normalRect;
  if (maximize) {
    // The restored rectangle is saved only when maximising, so a restore returns to the place held
    // before the last maximise.
    w->normalRect = w->rect;
    w->style |= WS_MAXIMIZE;
    target = backend().workArea();
  } else {
    w->style &= ~WS_MAXIMIZE;
  }
  wm().setPos(w, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
              SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Acts on a left press outside the client area, using the hit code that came with
// WM_NCLBUTTONDOWN; codes not listed do nothing.
void nonClientPress(Window* w, LRESULT hit, POINT screen) {
  switch (hit) {
    case HTCAPTION: moveOrSize(w, hit, screen); break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      // The hit code comes from wParam and may not match this window's frame, so sizing still
      // requires WS_THICKFRAME.
      if (w->style & WS_THICKFRAME) moveOrSize(w, hit, screen);
      break;
    case HTCLOSE:
      // Presses on the close box of a CS_NOCLOSE class are ignored.
      if (closeEnabled(w)) pressCaptionBox(w, hit);
      break;
    case HTMINBUTTON:
    case HTMAXBUTTON: pressCaptionBox(w, hit); break;
    case HTMENU: upperFloors().trackMenuBar(w->handle, screen); break;
    case HTHSCROLL: upperFloors().trackScrollBar(w->handle, SB_HORZ, screen); break;
    case HTVSCROLL: upperFloors().trackScrollBar(w->handle, SB_VERT, screen); break;
    default: break;
  }
}

// Each sizing code maps to its double arrow; every other code gets the plain arrow.
LPCWSTR cursorFor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

LRESULT setCursor(Window* w, WPARAM wParam, LPARAM lParam) {
  // A child's parent decides first; a TRUE answer means the parent has set the cursor, and the
  // child does nothing more.
  if (w->isChild() && SendMessageW(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The low word holds the hit code and is read as signed, so that HTERROR, which is negative,
  // compares correctly.
  const LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
  if (hit == HTERROR) {
    const UINT mouse = HIWORD(lParam);
    // Only a button press on a disabled window beeps; moving over it stays silent.
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) MessageBeep(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    HCURSOR cursor = w->windowClass->record.hCursor;
    // A class with no cursor leaves the current cursor as it is and answers FALSE.
    if (!cursor) return FALSE;
    SetCursor(cursor);
    return TRUE;
  }
  // Without a sizing frame, a sizing hit code still shows the plain arrow.
  if (!(w->style & WS_THICKFRAME) && cursorFor(hit) != IDC_ARROW) return (SetCursor(LoadCursorW(nullptr, IDC_ARROW)), TRUE);
  SetCursor(LoadCursorW(nullptr, cursorFor(hit)));
  return TRUE;
}

LRESULT eraseBackground(Window* w, HDC dc) {
  HBRUSH brush = w->windowClass->record.hbrBackground;
  // With no class brush or no device context, nothing is erased and 0 is returned.
  if (!brush || !dc) return 0;
  // A small number is a system colour index + 1.
  const auto value = reinterpret_cast<ULONG_PTR>(brush);
  // For example, (HBRUSH)(COLOR_WINDOW + 1) becomes the system brush for COLOR_WINDOW; zero was
  // already excluded above.
  if (value <= COLOR_MENUBAR + 1) brush = GetSysColorBrush(static_cast<int>(value) - 1);
  // The fill covers the whole client area in client coordinates.
  const RECT client{0, 0, w->clientWidth(), w->clientHeight()};
  FillRect(dc, &client, brush);
  return 1;
}

// Copies at most size - 1 units and always terminates the buffer: with size 5 and a ten-unit text,
// four units are copied, out[4] is set to 0 and 4 is returned. A null buffer or a size of zero
// copies nothing.
LRESULT copyText(const Window* w, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  if (!out || size == 0) return 0;
  const size_t n = std::min<size_t>(w->text.size(), size - 1);
  std::copy_n(w->text.data(), n, out);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

// Sends WM_MOVE and WM_SIZE only for values that differ from the ones last reported, so a repeated
// WM_WINDOWPOSCHANGED for an unchanged window sends nothing. The reported origin is the window's
// rectangle origin plus the client offset.
void sendPositionChanges(Window* w) {
  WindowRef ref(w);
  const POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
  if (origin.x != w->reportedOrigin.x || origin.y != w->reportedOrigin.y) {
    w->reportedOrigin = origin;
    wm().call(w, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    // The WM_MOVE handler may destroy the window, and then no WM_SIZE follows.
    if (!ref.alive()) return;
  }
  const SIZE size{w->clientWidth(), w->clientHeight()};
  if (size.cx != w->reportedSize.cx || size.cy != w->reportedSize.cy) {
    w->reportedSize = size;
    wm().call(w, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
  }
}

// The handle of the top-level ancestor, which receives the keyboard menu and close commands.
HWND rootOf(Window* w) { return wm().topLevelOf(w)->handle; }

}  // namespace

RECT captionRect(const Window* w) {
  // Only the full WS_CAPTION bit pair gives a caption; it spans the width inside the frame and is
  // one caption height tall.
  if ((w->style & WS_CAPTION) != WS_CAPTION) return RECT{0, 0, 0, 0};
  const int frame = frameThickness(w->style, w->exStyle, w->isChild());
  return RECT{frame, frame, w->rect.right - w->rect.left - frame, frame + metrics::caption};
}

bool closeEnabled(const Window* w) { return !(w->windowClass->record.style & CS_NOCLOSE); }

RECT closeBoxRect(const Window* w) {
  const RECT caption = captionRect(w);
  if (rectEmpty(caption) || !(w->style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
  // The box is square, two units smaller than the caption height on each side, and sits two units
  // in from the caption's right end.
  const int size = metrics::caption - 4;
  return RECT{caption.right - 2 - size, caption.top + 2, caption.right - 2, caption.top + 2 + size};
}

namespace {
// A box of the same size, placed `gap` units to the left of `box`.
RECT leftOf(const RECT& box, int gap) {
  const int width = box.right - box.left;
  return RECT{box.left - gap - width, box.top, box.left - gap, box.bottom};
}
}  // namespace

RECT maximizeBoxRect(const Window* w) {
  const RECT close = closeBoxRect(w);
  if (rectEmpty(close) || !(w->style & WS_MAXIMIZEBOX)) return RECT{0, 0, 0, 0};
  return leftOf(close, 2);
}

RECT minimizeBoxRect(const Window* w) {
  const RECT close = closeBoxRect(w);
  if (rectEmpty(close) || !(w->style & WS_MINIMIZEBOX)) return RECT{0, 0, 0, 0};
  const RECT maximize = maximizeBoxRect(w);
  // The minimise box sits directly against the maximise box, or two units left of the close box
  // when there is no maximise box.
  return rectEmpty(maximize) ? leftOf(close, 2) : leftOf(maximize, 0);
}

RECT menuBarRect(const Window* w) {
  // Children never have a menu bar; a top-level window's bar starts under the caption, or at the
  // frame's inner edge when there is no caption.
  if (w->isChild() || !w->menu) return RECT{0, 0, 0, 0};
  const int frame = frameThickness(w->style, w->exStyle, false);
  const int top = frame + ((w->style & WS_CAPTION) == WS_CAPTION ? metrics::caption : 0);
  return RECT{frame, top, w->rect.right - w->rect.left - frame, top + menuBarHeight};
}

// Only the first top-level window on `surface` is examined, since every path after a match
// returns. The point is turned into screen coordinates so that hitTest can serve here too.
FrameZone frameZoneOf(SurfaceId surface, POINT point) {
  for (const Window* top : wm().topLevels()) {
    if (top->surfaceId != surface) continue;
    // While the layer holds the capture (a menu is open) a press on the frame is the layer's to see.
    if (!top->enabled() || (top->style & WS_MAXIMIZE) || wm().capture()) return FrameZone::Client;
    const RECT r = wm().windowRectOnScreen(top);
    // The sizing codes come only from a sizing frame.
    switch (hitTest(top, POINT{point.x + r.left, point.y + r.top})) {
      case HTCAPTION: return FrameZone::Caption;
      case HTLEFT: return FrameZone::Left;
      case HTRIGHT: return FrameZone::Right;
      case HTTOP: return FrameZone::Top;
      case HTBOTTOM: return FrameZone::Bottom;
      case HTTOPLEFT: return FrameZone::TopLeft;
      case HTTOPRIGHT: return FrameZone::TopRight;
      case HTBOTTOMLEFT: return FrameZone::BottomLeft;
      case HTBOTTOMRIGHT: return FrameZone::BottomRight;
      // The caption boxes, the menu bar, the scroll bars and the plain border all count as Client,
      // so presses on them reach the layer.
      default: return FrameZone::Client;
    }
  }
  return FrameZone::Client;
}

}  // namespace platform

using namespace platform;

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A handle the layer does not know gets 0 for every message.
  Window* w = wm().find(hwnd);
  if (!w) return 0;
  WindowRef ref(w);
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // An integer resource passed in place of a name is not text, and nothing is stored.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) wm().setText(w, cs->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE:
      // With wParam set, only the first rectangle of NCCALCSIZE_PARAMS is turned into the client
      // rectangle; otherwise lParam is a single RECT, changed in place.
      if (wParam) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        params->rgrc[0] = wm().defaultClientRect(w, params->rgrc[0]);
      } else if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        *r = wm().defaultClientRect(w, *r);
      }
      return 0;
    // The coordinates pass through SHORT so that points left of or above the screen origin stay
    // negative.
    case WM_NCHITTEST: return hitTest(w, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    case WM_NCPAINT: Painter::drawFrame(w); return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_CANCELMODE:
      upperFloors().endMenu();
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETTEXT:
      wm().setText(w, unitString(reinterpret_cast<LPCWSTR>(lParam)));
      return TRUE;
    case WM_GETTEXT: return copyText(w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // The default close destroys the window; a procedure that handles WM_CLOSE itself can keep it
    // open.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return eraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint with nothing between them validate the update region without
      // drawing anything.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: sendPositionChanges(w); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off, because the system uses them internally.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          if (closeEnabled(w)) SendMessageW(hwnd, WM_CLOSE, 0, 0);
          break;
        // Minimised windows are the desktop's business (an icon or a task bar entry); the layer's state
        // stays as it is, so the window comes back unchanged.
        case SC_MINIMIZE:
          if (!w->parent && w->surfaceId) backend().minimizeWindow(w->surfaceId);
          break;
        case SC_MAXIMIZE: setMaximized(w, true); break;
        case SC_RESTORE: setMaximized(w, false); break;
        case SC_KEYMENU:
          if (GetMenu(rootOf(w))) upperFloors().activateMenuBarByKey(rootOf(w));
          break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set when Alt is held, so this is Alt+F4; the close goes to the
      // top-level window even when a child has the focus.
      if (wParam == VK_F4 && (lParam & (LPARAM{1} << 29))) SendMessageW(rootOf(w), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSKEYUP:
      // Releasing Alt with no other key or press since it went down, or releasing F10, opens the
      // menu bar from the keyboard.
      if ((wParam == VK_MENU && MessageQueue::instance().altPressedAlone()) || wParam == VK_F10)
        SendMessageW(rootOf(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SETCURSOR: return setCursor(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A child's parent answers first, and any nonzero answer from it is used as is.
      if (w->isChild())
        if (LRESULT answer = SendMessageW(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // Activation by any means other than WA_INACTIVE gives this window the keyboard focus.
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN:
      nonClientPress(w, static_cast<LRESULT>(wParam),
                     POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A caption double click toggles maximise only on a top-level window with a maximise box.
      if (wParam == HTCAPTION && !w->parent && (w->style & WS_MAXIMIZEBOX))
        SendMessageW(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      // WM_RBUTTONUP carries client coordinates, while WM_CONTEXTMENU takes screen coordinates.
      ClientToScreen(hwnd, &screen);
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Unhandled wheel and context-menu messages go up to the parent; a top-level window drops
      // them and answers 0.
      if (w->isChild()) return SendMessageW(w->parent->handle, message, wParam, lParam);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // Edit fields and list boxes get the window background; every other control gets the button
      // face. All of them get window text.
      const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    default: return 0;
  }
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure gives 0 and nothing is called.
  if (!proc) return 0;
  WindowRef ref(wm().find(hwnd));
  return proc(hwnd, message, wParam, lParam);
}
