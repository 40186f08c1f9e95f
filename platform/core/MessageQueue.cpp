// The thread's queue: posted and sent messages, input from the backend, timers, quit and waiting.
#include "core/MessageQueue.h"

#include "core/Painter.h"
#include "core/WindowManager.h"
#include "gdi/Surface.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

WindowManager& wm() { return WindowManager::instance(); }

bool isKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// Maps a backend button and its direction to the client-area message; an unknown button gives
// WM_NULL.
UINT buttonMessage(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

int buttonKey(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
  }
  return 0;
}

// The buttons' virtual keys and their flags in a mouse message.
constexpr std::pair<int, WPARAM> buttonFlags[] = {
    {VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}};

// The deepest window under `screen` that does not pass the mouse on (HTTRANSPARENT); `hit` gets its
// WM_NCHITTEST answer. A disabled window stops the search, its children included (its input is dropped):
// hit = HTERROR.
Window* hitWindow(Window* w, POINT screen, LRESULT& hit) {
  if (!w->enabled()) {
    hit = HTERROR;
    return w;
  }
  WindowRef ref(w);
  const POINT origin = wm().clientOriginOnScreen(w);
  const RECT client{origin.x, origin.y, origin.x + w->clientWidth(), origin.y + w->clientHeight()};
  if (PtInRect(&client, screen)) {
    // The list is copied because handlers called during the search can add or remove children.
    // Children are tried in list order, and the first visible one that contains the point and
    // yields a window wins.
    const std::vector<Window*> children = w->children;
    for (Window* c : children) {
      if (c->dead || !c->visibleFlag()) continue;
      const RECT r = wm().windowRectOnScreen(c);
      if (!PtInRect(&r, screen)) continue;
      // A child that answers HTTRANSPARENT yields null, and the search goes on to the next sibling
      // and finally to this window itself.
      if (Window* found = hitWindow(c, screen, hit)) return found;
      if (!ref.alive()) return nullptr;
    }
  }
  // The point is offered in screen coordinates, packed into lParam.
  hit = wm().call(w, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (!ref.alive() || hit == HTTRANSPARENT) return nullptr;
  return w;
}

}  // namespace

MessageQueue& MessageQueue::instance() {
  static MessageQueue queue;
  return queue;
}

// A null hwnd makes a thread message; a handle the layer does not know is refused. Each message is
// stamped with the current time and the cursor position from the last mouse event.
BOOL MessageQueue::post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !wm().find(hwnd)) return FALSE;
  posted_.push_back(MSG{hwnd, message, wParam, lParam, timeGetTime(), cursor_});
  return TRUE;
}

// Quit is a flag, not a queued message: get reports WM_QUIT only when no posted or input message
// is left, and a second call before it is taken keeps only the latest code.
void MessageQueue::postQuit(int code) {
  quit_ = true;
  quitCode_ = code;
}

// With a filter, a message passes only when both windows are known and WindowManager's
// isDescendant accepts the message's window under the filter window. A range of 0 to 0 accepts
// every message.
bool MessageQueue::matches(const MSG& m, HWND filter, UINT min, UINT max) const {
  if (filter) {
    Window* f = wm().find(filter);
    Window* w = wm().find(m.hwnd);
    if (!f || !w || !wm().isDescendant(f, w)) return false;
  }
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

// Takes the first matching posted message. Messages for windows destroyed since they were posted
// are skipped but stay in the list, and a peek leaves the match in place.
bool MessageQueue::takePosted(MSG& msg, HWND filter, UINT min, UINT max, bool remove) {
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (it->hwnd && !wm().find(it->hwnd)) continue;
    if (!matches(*it, filter, min, max)) continue;
    msg = *it;
    if (remove) posted_.erase(it);
    return true;
  }
  return false;
}

bool MessageQueue::takeInput(MSG& msg, HWND filter, UINT min, UINT max, bool remove) {
  // Raw events are converted only while no converted input is waiting, so each event's handlers
  // (hit testing, WM_SETCURSOR, activation) run just before its messages are wanted. An event that
  // makes no message lets the loop convert the next one.
  while (input_.empty() && !raw_.empty()) {
    const BackendEvent event = std::move(raw_.front());
    raw_.pop_front();
    convert(event);
  }
  for (auto it = input_.begin(); it != input_.end(); ++it) {
    // Input converted for a window that was destroyed since is skipped.
    if (!wm().find(it->hwnd)) continue;
    if (!matches(*it, filter, min, max)) continue;
    msg = *it;
    if (remove) input_.erase(it);
    return true;
  }
  return false;
}

// A due timer yields WM_TIMER and stays in the list. Taking it restarts its interval from now, so
// a late timer does not fire in a burst; a peek leaves it due. lParam carries the TIMERPROC for
// dispatch.
bool MessageQueue::takeTimer(MSG& msg, HWND filter, UINT min, UINT max, bool remove) {
  const auto now = Clock::now();
  for (Timer& t : timers_) {
    if (t.due > now) continue;
    MSG candidate{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), timeGetTime(), cursor_};
    if (!matches(candidate, filter, min, max)) continue;
    msg = candidate;
    if (remove) t.due = now + std::chrono::milliseconds(t.interval);
    return true;
  }
  return false;
}

// Milliseconds until the earliest timer, rounded up and kept between 1 and 1000000: a timer due in
// 0.3 ms gives 1, and an overdue one also gives 1. With no timers the answer is -1.
int MessageQueue::waitTimeout() const {
  if (timers_.empty()) return -1;
  auto due = timers_.front().due;
  for (const Timer& t : timers_) due = std::min(due, t.due);
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(ms, 1, 1000000));
}

namespace {
// The session ending: the program ends at once and quietly, as desktop programs do,
// whatever loop or box it is in.
void endOnQuit(const BackendEvent& event) {
  if (event.type != BackendEvent::Type::Quit) return;
  std::fflush(nullptr);
  std::_Exit(0);
}
}  // namespace

// Moves every waiting backend event into the raw list without blocking.
void MessageQueue::pollBackend() {
  while (auto event = backend().nextEvent(0)) {
    endOnQuit(*event);
    raw_.push_back(std::move(*event));
  }
}

void MessageQueue::waitForInput(int timeoutMs) {
  // Pending drawing is shown before the thread blocks.
  Painter::presentAll();
  if (auto event = backend().nextEvent(timeoutMs)) {
    endOnQuit(*event);
    raw_.push_back(std::move(*event));
  }
}

int MessageQueue::get(MSG& msg, HWND filter, UINT min, UINT max, bool wait, bool remove) {
  // A filter handle the layer does not know, or a nonzero max below min, gives -1.
  if (filter && !wm().find(filter)) return -1;
  if (max != 0 && min > max) return -1;
  for (;;) {
    pollBackend();
    Painter::presentAll();
    // Turning input into messages runs handlers that may post (a cancelled menu wakes its loop).
    bool found = takePosted(msg, filter, min, max, remove) || takeInput(msg, filter, min, max, remove) ||
                 takePosted(msg, filter, min, max, remove);
    // WM_QUIT is reported only when nothing posted or input matched and the range includes it;
    // taking it clears the flag.
    if (!found && quit_ && (min == 0 || (WM_QUIT >= min && WM_QUIT <= max))) {
      msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, timeGetTime(), cursor_};
      if (remove) quit_ = false;
      found = true;
    }
    // Paint messages are made rather than stored: the Painter names the window, and the message is
    // never removed from anywhere, so it comes again until that window is painted.
    if (!found && (min == 0 || (WM_PAINT >= min && WM_PAINT <= max))) {
      Window* within = filter ? wm().find(filter) : nullptr;
      if (Window* p = Painter::nextToPaint(within)) {
        msg = MSG{p->handle, WM_PAINT, 0, 0, timeGetTime(), cursor_};
        found = true;
      }
    }
    // Timers come last, after paint.
    if (!found) found = takeTimer(msg, filter, min, max, remove);
    if (found) {
      if (remove) {
        // Only messages that are taken, not peeked, become the last message.
        last_ = msg;
      }
      return 1;
    }
    if (!wait) return 0;
    // Blocks for one backend event or until the earliest timer is due, then tries every source
    // again.
    waitForInput(waitTimeout());
  }
}

BOOL MessageQueue::translate(const MSG& msg) {
  // Key messages other than presses count as translated without posting anything; non-key messages
  // give FALSE.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return isKeyMessage(msg.message) ? TRUE : FALSE;
  // The character is found by matching the whole key message recorded when it was converted: hwnd,
  // message, key and lParam must all be equal.
  for (auto it = keyChars_.begin(); it != keyChars_.end(); ++it) {
    const MSG& k = it->msg;
    if (k.hwnd != msg.hwnd || k.message != msg.message || k.wParam != msg.wParam || k.lParam != msg.lParam) continue;
    const UINT charMessage = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The character is posted at the front, so it is taken next, ahead of anything posted earlier.
    posted_.push_front(MSG{msg.hwnd, charMessage, it->character, msg.lParam, msg.time, msg.pt});
    keyChars_.erase(it);
    return TRUE;
  }
  return TRUE;
}

LRESULT MessageQueue::dispatch(const MSG& msg) {
  // A timer with a procedure calls it directly with the current time instead of going through the
  // window procedure.
  if (msg.message == WM_TIMER && msg.lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg.lParam)(msg.hwnd, WM_TIMER, msg.wParam, timeGetTime());
    return 0;
  }
  Window* w = wm().find(msg.hwnd);
  if (!w) return 0;
  return wm().call(w, msg.message, msg.wParam, msg.lParam);
}

UINT_PTR MessageQueue::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !wm().find(hwnd)) return 0;
  // Intervals below 10 ms become 10; for example, 0 gives 10.
  elapse = std::clamp<UINT>(elapse, 10, 0x7FFFFFFF);
  // A windowless timer with id 0, or with an id not yet in use, gets a fresh id from nextTimerId_;
  // a windowless id already in use is kept, and its timer is replaced.
  if (!hwnd) {
    auto existing = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
    if (id == 0 || existing == timers_.end()) id = nextTimerId_++;
  }
  const auto due = Clock::now() + std::chrono::milliseconds(elapse);
  // A timer already set for the same window and id is replaced, and its interval restarts.
  for (Timer& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) {
      t = Timer{hwnd, id, elapse, proc, due};
      // Window timers answer 1; windowless ones answer their id.
      return hwnd ? 1 : id;
    }
  }
  timers_.push_back(Timer{hwnd, id, elapse, proc, due});
  return hwnd ? 1 : id;
}

BOOL MessageQueue::killTimer(HWND hwnd, UINT_PTR id) {
  const auto count = std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return count ? TRUE : FALSE;
}

// Drops the window's timers and every posted or input message queued for it.
void MessageQueue::forgetWindow(HWND hwnd) {
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
  std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(input_, [&](const MSG& m) { return m.hwnd == hwnd; });
}

void MessageQueue::reset() {
  posted_.clear();
  raw_.clear();
  input_.clear();
  timers_.clear();
  keyChars_.clear();
  keys_.fill(0);
  cursor_ = POINT{0, 0};
  last_ = MSG{};
  quit_ = false;
  quitCode_ = 0;
}

// Keys outside 0 to 255 read as 0. A held key sets 0x8000, which makes the SHORT negative, and the
// toggle sets bit 1: a stored 0x81 gives 0x8001.
SHORT MessageQueue::keyState(int vk) const {
  if (vk < 0 || vk > 255) return 0;
  const unsigned char k = keys_[static_cast<size_t>(vk)];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

void MessageQueue::queueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  input_.push_back(MSG{hwnd, message, wParam, lParam, timeGetTime(), cursor_});
}

void MessageQueue::convert(const BackendEvent& event) {
  using Type = BackendEvent::Type;
  switch (event.type) {
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::Wheel: mouseEvent(event); break;
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::Text: keyEvent(event); break;
    case Type::Deactivated:
      wm().loseActivation();
      break;
    case Type::Activated:
      // A button released over another program never reached the program: what it thinks is held would
      // make every move a drag. The buttons follow the device again.
      for (const auto& [key, held] : buttonFlags) {
        // In each keys_ byte, 0x80 marks the key as held and 0x01 is its toggle.
        unsigned char& k = keys_[key];
        k = static_cast<unsigned char>((event.buttons & held) ? (k | 0x80) : (k & ~0x80));
      }
      windowEvent(event);
      break;
    default: windowEvent(event); break;
  }
}

void MessageQueue::mouseEvent(const BackendEvent& event) {
  using Type = BackendEvent::Type;
  // The cursor is updated first, so every message queued below carries the new position.
  cursor_ = event.point;
  const bool down = event.type == Type::MouseDown;
  // A mouse press while Alt is down stops that Alt from opening the menu bar on release.
  if (down) altAlone_ = false;
  if (down || event.type == Type::MouseUp) {
    unsigned char& k = keys_[static_cast<size_t>(buttonKey(event.button))];
    k = static_cast<unsigned char>(down ? (k | 0x80) : (k & ~0x80));
  }
  WPARAM keys = 0;
  for (const auto& [key, flag] : buttonFlags)
    if (keys_[key] & 0x80) keys |= flag;
  if (keys_[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (keys_[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  UINT message = WM_MOUSEMOVE;
  if (event.type == Type::Wheel) message = WM_MOUSEWHEEL;
  else if (event.type != Type::MouseMove) message = buttonMessage(event.button, down);
  const LPARAM screenPoint = MAKELPARAM(event.point.x, event.point.y);

  // While a window holds the capture, every mouse message goes to it with no hit test, cursor or
  // activation step; wheel messages carry screen coordinates and all others client coordinates.
  if (Window* c = wm().find(wm().capture())) {
    if (message == WM_MOUSEWHEEL) return queueInput(c->handle, message, MAKEWPARAM(keys, event.wheelDelta), screenPoint);
    const POINT o = wm().clientOriginOnScreen(c);
    return queueInput(c->handle, message, keys, MAKELPARAM(event.point.x - o.x, event.point.y - o.y));
  }

  Window* target = nullptr;
  LRESULT hit = HTNOWHERE;
  // The top-level windows are tried in the order topLevels gives, and the first whose hit search
  // yields a window takes the event. An event that names a surface considers only windows on that
  // surface.
  const std::vector<Window*> tops = wm().topLevels();
  for (Window* top : tops) {
    if (top->dead || !top->visibleFlag()) continue;
    if (event.surface && top->surfaceId != event.surface) continue;
    const RECT r = wm().windowRectOnScreen(top);
    if (!PtInRect(&r, event.point)) continue;
    if ((target = hitWindow(top, event.point, hit))) break;
  }
  if (!target) return;
  WindowRef ref(target);
  if (hit == HTERROR) {
    // A disabled window gets no input; a press on it brings forward the window it waits for.
    if (down) wm().bringForward(wm().modalPopupOf(wm().topLevelOf(target)));
    return;
  }
  if (message != WM_MOUSEWHEEL) {
    // WM_SETCURSOR carries the hit code in the low word and the mouse message in the high word,
    // which is how the default procedure's setCursor reads them.
    wm().call(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle), MAKELPARAM(hit, message));
    if (!ref.alive()) return;
  }
  if (down) {
    Window* top = wm().topLevelOf(target);
    // WM_MOUSEACTIVATE is asked only when a press lands on an inactive top-level window that can
    // take activation.
    if (top->handle != wm().active() && !(top->exStyle & WS_EX_NOACTIVATE)) {
      const LRESULT answer =
          wm().call(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), MAKELPARAM(hit, message));
      if (!ref.alive()) return;
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
        // The top-level window is looked up again, because the WM_MOUSEACTIVATE handler may have
        // destroyed it.
        if (Window* t = wm().find(top->handle)) wm().activate(t, WA_CLICKACTIVE);
      }
      // The two EAT answers consume the press, so no button message follows it.
      if (!ref.alive() || answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
    }
  }
  if (message == WM_MOUSEWHEEL) return queueInput(target->handle, message, MAKEWPARAM(keys, event.wheelDelta), screenPoint);
  if (hit == HTCLIENT) {
    // A left press in the client area breaks a pending caption double click.
    if (message == WM_LBUTTONDOWN) lastCaptionPress_ = CaptionPress{};
    const POINT o = wm().clientOriginOnScreen(target);
    return queueInput(target->handle, message, keys, MAKELPARAM(event.point.x - o.x, event.point.y - o.y));
  }
  if (hit == HTNOWHERE) return;
  // Non-client messages keep the order of the client ones: WM_LBUTTONDOWN (0x201) maps to 0x201 -
  // 0x200 + 0xA0 = 0xA1, which is WM_NCLBUTTONDOWN. The hit code goes in wParam and the screen
  // point in lParam.
  UINT nonClient = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  // Only the caption's double click is told: elsewhere (the menu bar, a scroll bar) each press acts alone.
  if (message == WM_LBUTTONDOWN && secondCaptionPress(hit == HTCAPTION ? target->handle : nullptr, event.point))
    nonClient = WM_NCLBUTTONDBLCLK;
  queueInput(target->handle, nonClient, static_cast<WPARAM>(hit), screenPoint);
}

bool MessageQueue::secondCaptionPress(HWND hwnd, POINT point) {
  const DWORD now = timeGetTime();
  const CaptionPress& last = lastCaptionPress_;
  // A second press may be at most half the double-click width away on each axis.
  const int near = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  // Subtracting the times as unsigned values stays correct when timeGetTime wraps around; an empty
  // record never matches, because hwnd must be non-null.
  const bool second = hwnd && last.hwnd == hwnd && now - last.time <= GetDoubleClickTime() &&
                      std::abs(point.x - last.point.x) <= near && std::abs(point.y - last.point.y) <= near;
  // A third press starts the next pair.
  lastCaptionPress_ = second ? CaptionPress{} : CaptionPress{hwnd, point, now};
  return second;
}

void MessageQueue::keyEvent(const BackendEvent& event) {
  using Type = BackendEvent::Type;
  // Keys go to the focus window, or to the active window when nothing has the focus; in that case
  // every key comes as a system key.
  Window* target = wm().find(wm().focus());
  const bool noFocus = target == nullptr;
  if (!target) target = wm().find(wm().active());
  if (event.type == Type::Text) {
    if (!target || !wm().reallyEnabled(target)) return;
    // Each UTF-16 unit of a text event becomes its own WM_CHAR with repeat count 1, without going
    // through translate.
    for (char16_t unit : event.text) queueInput(target->handle, WM_CHAR, unit, 1);
    return;
  }
  const UINT vk = event.virtualKey & 0xFF;
  const bool down = event.type == Type::KeyDown;
  // Each fresh press sets altAlone_: true for Alt and false for any other key, so Alt followed by
  // another key opens no menu.
  if (down && !event.repeat) altAlone_ = vk == VK_MENU;
  unsigned char& k = keys_[vk];
  // The toggle bit flips only when a key goes down while not already held, so auto-repeat does not
  // flip it.
  if (down && !(k & 0x80)) k ^= 0x01;
  k = static_cast<unsigned char>(down ? (k | 0x80) : (k & ~0x80));
  // The key state is updated even when no enabled window receives the message.
  if (!target || !wm().reallyEnabled(target)) return;
  const bool alt = (keys_[VK_MENU] & 0x80) != 0 || (vk == VK_MENU);
  const bool sys = alt || vk == VK_F10 || noFocus;
  // For example, F4 pressed while Alt is held gives WM_SYSKEYDOWN with lParam 1 | 1 << 29, which
  // the default procedure turns into a close.
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lParam = 1;
  if (alt && message != WM_KEYDOWN && message != WM_KEYUP) lParam |= LPARAM{1} << 29;
  if (down && event.repeat) lParam |= LPARAM{1} << 30;
  // A release sets bit 30 (the key was down) and bit 31 (the key is going up).
  if (!down) lParam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  queueInput(target->handle, message, vk, lParam);
  if (down && event.character) {
    // The key message just queued is remembered with its character so that translate can post the
    // WM_CHAR; only the newest 64 are kept.
    keyChars_.push_back(KeyChar{input_.back(), event.character});
    if (keyChars_.size() > 64) keyChars_.pop_front();
  }
}

void MessageQueue::windowEvent(const BackendEvent& event) {
  using Type = BackendEvent::Type;
  Window* top = nullptr;
  // When several top-level windows share the event's surface, the last one in the list takes the
  // event; an event for an unknown surface is dropped.
  for (Window* t : wm().topLevels())
    if (t->surfaceId == event.surface) top = t;
  if (!top) return;
  switch (event.type) {
    case Type::Close:
      // The desktop's close request is input too: a disabled window ignores it, as it ignores Alt+F4.
      if (top->enabled()) queueInput(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      else wm().bringForward(wm().modalPopupOf(top));
      break;
    // The exposed area is shown again from the window's own surface, without any WM_PAINT.
    case Type::Expose: backend().present(top->surfaceId, *top->surface, event.area); break;
    case Type::Moved:
      // A move changes only the position; SWP_NOSIZE keeps the current size.
      wm().followDesktopFrame(top, event.point, SIZE{0, 0}, SWP_NOSIZE);
      break;
    case Type::Resized: {
      WindowRef ref(top);
      wm().followDesktopFrame(top, event.point, event.size, 0);
      // A display may start a resized window blank, also when the size is one the layer asked for and
      // has already shown: the whole window is shown again, once what the resize left to paint is painted.
      if (ref.alive() && top->surface) top->surface->markDirty(RECT{0, 0, top->surface->width, top->surface->height});
      break;
    }
    case Type::Maximized:
    case Type::Restored:
      // The desktop's own maximise or restore is taken on as the window's state.
      wm().followMaximized(top, event.type == Type::Maximized);
      break;
    case Type::CaptionPress:
      // The desktop moves the window; a second press soon after on the same spot is a double click.
      if (top->enabled() && secondCaptionPress(top->handle, event.point))
        queueInput(top->handle, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(event.point.x, event.point.y));
      break;
    case Type::Activated:
      // A pointer that enters a pop-up may hand it the X focus; menus and tooltips never take activation.
      if (windowKindOf(top) != WindowKind::Normal || (top->exStyle & WS_EX_NOACTIVATE)) break;
      // The desktop may hand the keyboard to a window disabled by a modal one: the modal one keeps it.
      if (top->enabled()) wm().activate(top, WA_ACTIVE);
      else wm().bringForward(wm().modalPopupOf(top));
      break;
    default: break;
  }
}

}  // namespace platform
