// Input: capture, focus, disabled windows, quit, accelerators, beeps and the clock wrap.
#include "CoreFixture.h"

#include <mmsystem.h>

#include "testing/Clock.h"

#include <tuple>

using namespace coretest;

namespace {

// One recorded message: the window that got it, the message, and its lParam. It is kept so
// coordinates and receivers can be checked after the pump.
struct Seen {
  HWND hwnd;
  UINT message;
  LPARAM lParam;
};

// In the first round the pane captures on its button down, so the release below and left of the
// pane still reaches it, in pane-client coordinates. In the second round there is no capture, and
// the release goes to the window under the cursor.
TEST_F(Core, CaptureGetsMouseOutsideAndReleaseElsewhereWithout) {
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  HWND other = child(main, {100, 10, 150, 60});
  std::vector<Seen> seen;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m >= WM_LBUTTONDOWN && m <= WM_LBUTTONUP) seen.push_back({h, m, l});
    // SetCapture runs inside the WM_LBUTTONDOWN handler, so the capture is already held when the
    // pump delivers the driver's release.
    if (h == pane && m == WM_LBUTTONDOWN) SetCapture(h);
    return std::nullopt;
  };
  driver.press(driver.toScreen(pane, {5, 5}));
  driver.release(driver.toScreen(pane, {-20, 100}));
  driver.pump();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].hwnd, pane);
  // Read through SHORT, since LOWORD of -20 is 65516 as an unsigned word.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(seen[1].lParam)), -20) << "client coordinates may be negative";
  EXPECT_EQ(HIWORD(seen[1].lParam), 100);
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(pane, &cursor);
  EXPECT_EQ(cursor.x, -20);
  // The capture is released here so the second round starts uncaptured. The replacement hook
  // records button messages but no longer captures.
  ReleaseCapture();
  seen.clear();
  hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m >= WM_LBUTTONDOWN && m <= WM_LBUTTONUP) seen.push_back({h, m, l});
    return std::nullopt;
  };
  driver.press(driver.toScreen(pane, {5, 5}));
  driver.release(driver.toScreen(other, {5, 5}));
  driver.pump();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].hwnd, other) << "without capture the release goes to the window under the cursor";
}

TEST_F(Core, LosingTheCaptureIsToldAndCapturedMouseSetsNoCursor) {
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  HWND other = child(main, {100, 10, 150, 60});
  std::vector<Seen> changes;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_CAPTURECHANGED) changes.push_back({h, m, l});
    return std::nullopt;
  };
  // ReleaseCapture with no capture held still reports success.
  EXPECT_TRUE(ReleaseCapture()) << "harmless without capture";
  SetCapture(pane);
  EXPECT_TRUE(changes.empty());
  // Capturing the pane the first time sends no WM_CAPTURECHANGED; taking it again sends one to the
  // pane, naming itself.
  SetCapture(pane);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].hwnd, pane);
  EXPECT_EQ(reinterpret_cast<HWND>(changes[0].lParam), pane) << "taken again: the message names the holder itself";
  changes.clear();
  SetFocus(other);
  EXPECT_EQ(GetCapture(), pane) << "a focus change keeps the capture";

  // Captured: the mouse over either window reaches the capture and asks nobody for a cursor.
  platform::testing::startTrace();
  // While the pane holds the capture, the move over `other` and the click over the pane both go
  // only to the pane, and no window is sent WM_SETCURSOR.
  driver.moveTo(driver.toScreen(other, {5, 5}));
  driver.click(driver.toScreen(pane, {5, 5}));
  driver.pump();
  auto trace = platform::testing::stopTrace();
  EXPECT_EQ(received(trace, pane, {WM_LBUTTONDOWN}).size(), 1u);
  for (HWND h : {main, pane, other}) EXPECT_TRUE(received(trace, h, {WM_SETCURSOR}).empty());

  // SetCapture returns the previous holder. The pane is told, with lParam naming `other`; then
  // ReleaseCapture tells `other` with lParam 0. That gives the two entries checked below.
  EXPECT_EQ(SetCapture(other), pane);
  ReleaseCapture();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].hwnd, pane);
  EXPECT_EQ(reinterpret_cast<HWND>(changes[0].lParam), other) << "lParam names the new capture";
  EXPECT_EQ(changes[1].hwnd, other);
  EXPECT_EQ(changes[1].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  platform::testing::startTrace();
  driver.moveTo(driver.toScreen(other, {6, 6}));
  driver.pump();
  trace = platform::testing::stopTrace();
  EXPECT_FALSE(received(trace, other, {WM_SETCURSOR}).empty()) << "uncaptured, the window under the mouse is asked";
}

TEST_F(Core, DisabledWindowGetsNoInputAndLosesTheFocus) {
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  SetFocus(pane);
  std::vector<Seen> seen;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_KEYDOWN) seen.push_back({h, m, l});
    return std::nullopt;
  };
  // EnableWindow returns whether the window was already disabled: FALSE the first time, TRUE the
  // second. Disabling the focused pane also clears the focus.
  EXPECT_FALSE(EnableWindow(pane, FALSE)) << "it was enabled";
  EXPECT_TRUE(EnableWindow(pane, FALSE)) << "it was disabled";
  EXPECT_EQ(GetFocus(), nullptr);
  driver.click(pane);
  driver.pump();
  EXPECT_TRUE(seen.empty()) << "neither the disabled child nor its parent hears the click";
  EXPECT_FALSE(EnableWindow(nullptr, TRUE));
}

TEST_F(Core, FocusMessagesAreSynchronousAndMayRedirect) {
  HWND main = top();
  HWND spin = child(main, {0, 0, 50, 20}, WS_CHILD | WS_VISIBLE, 1);
  HWND edit = child(spin, {0, 0, 40, 20}, WS_CHILD | WS_VISIBLE, 2);
  HWND button = child(main, {60, 0, 100, 20}, WS_CHILD | WS_VISIBLE, 3);
  std::vector<std::pair<HWND, UINT>> order;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SETFOCUS || m == WM_KILLFOCUS) order.emplace_back(h, m);
    // Calling SetFocus inside WM_SETFOCUS re-enters the focus change synchronously, so by the time
    // SetFocus(spin) returns, the focus is on `edit`.
    if (h == spin && m == WM_SETFOCUS) SetFocus(edit);  // forwards, as a spin box does
    return std::nullopt;
  };
  SetFocus(spin);
  EXPECT_EQ(GetFocus(), edit);
  // SetFocus returns the window that really held the focus, `edit` rather than `spin`. The last
  // two focus messages are edit's WM_KILLFOCUS, then button's WM_SETFOCUS.
  EXPECT_EQ(SetFocus(button), edit);
  EXPECT_EQ(order.back(), std::make_pair(button, UINT{WM_SETFOCUS}));
  EXPECT_EQ(order[order.size() - 2], std::make_pair(edit, UINT{WM_KILLFOCUS}));
  order.clear();
  // Clearing the focus sends only the loser's WM_KILLFOCUS; no window gets WM_SETFOCUS.
  EXPECT_EQ(SetFocus(nullptr), button);
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{button, WM_KILLFOCUS}}));
  // Keys go to the focus, with the key state as of the message.
  SetFocus(edit);
  SHORT shiftDuringKey = 0;
  HWND keyTarget = nullptr;
  hook = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // The Shift state is sampled while WM_KEYDOWN for 'A' is handled. The test expects Shift down
    // then and up again after the pump.
    if (m == WM_KEYDOWN && w == 'A') keyTarget = h, shiftDuringKey = GetKeyState(VK_SHIFT);
    return std::nullopt;
  };
  driver.type("A");
  driver.pump();
  EXPECT_EQ(keyTarget, edit);
  EXPECT_LT(shiftDuringKey, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// Another program taking the keyboard ends the capture first, then every window hears of the deactivation;
// coming back tells them again. The capture may be held by a child or by the active window itself.
TEST_F(Core, SwitchingToAnotherProgramCancelsTheCaptureThenDeactivatesInOrder) {
  using Step = std::tuple<HWND, UINT, WPARAM>;
  const std::vector<UINT> watched{WM_CANCELMODE,  WM_CAPTURECHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                                  WM_ACTIVATEAPP, WM_KILLFOCUS,      WM_SETFOCUS};
  // Keeps window, message and wParam of each watched message in trace order, so the expectations
  // check the exact sequence, including which window hears WM_ACTIVATEAPP first.
  auto steps = [&](const std::vector<platform::testing::TracedMessage>& trace) {
    std::vector<Step> out;
    for (const auto& m : trace)
      if (std::count(watched.begin(), watched.end(), m.message)) out.emplace_back(m.hwnd, m.message, m.wParam);
    return out;
  };
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  // Owned by main, this window gets WM_ACTIVATEAPP in both directions but never WM_ACTIVATE or
  // WM_NCACTIVATE in the expected sequences.
  HWND tool = top(WS_POPUP | WS_CAPTION | WS_VISIBLE, {500, 100, 600, 200}, main);  // owned, never active here
  for (HWND holder : {pane, main}) {
    SCOPED_TRACE(holder == pane ? "a child holds the capture" : "the active window holds the capture");
    SetActiveWindow(main);
    SetFocus(pane);
    SetCapture(holder);
    platform::testing::startTrace();
    driver.switchAway();
    driver.pump();
    // Cancel mode goes to the active window first, then the capture holder is told, then main
    // deactivates. WM_ACTIVATEAPP reaches the owned tool before main, and the pane loses the focus
    // last.
    EXPECT_EQ(steps(platform::testing::stopTrace()), (std::vector<Step>{{main, WM_CANCELMODE, 0},
                                                                        {holder, WM_CAPTURECHANGED, 0},
                                                                        {main, WM_NCACTIVATE, FALSE},
                                                                        {main, WM_ACTIVATE, WA_INACTIVE},
                                                                        {tool, WM_ACTIVATEAPP, FALSE},
                                                                        {main, WM_ACTIVATEAPP, FALSE},
                                                                        {pane, WM_KILLFOCUS, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    platform::testing::startTrace();
    driver.switchBackTo(main);
    driver.pump();
    // On return, WM_SETFOCUS goes to main itself, not back to the pane that held the focus before
    // switching away.
    EXPECT_EQ(steps(platform::testing::stopTrace()), (std::vector<Step>{{tool, WM_ACTIVATEAPP, TRUE},
                                                                        {main, WM_ACTIVATEAPP, TRUE},
                                                                        {main, WM_NCACTIVATE, TRUE},
                                                                        {main, WM_ACTIVATE, WA_ACTIVE},
                                                                        {main, WM_SETFOCUS, 0}}));
    EXPECT_EQ(GetActiveWindow(), main);
  }
  platform::testing::startTrace();
  driver.switchAway();
  driver.switchAway();
  driver.pump();
  // Switching away twice leaves main with exactly one WM_CANCELMODE and one WM_ACTIVATE: the
  // second switch adds nothing.
  EXPECT_EQ(received(platform::testing::stopTrace(), main, {WM_CANCELMODE, WM_ACTIVATE}),
            (std::vector<UINT>{WM_CANCELMODE, WM_ACTIVATE}))
      << "an inactive program hears nothing more";
}

// A button let go over another program never reaches this one: coming back, the buttons are what the
// device holds then, in the key state and in the moves.
TEST_F(Core, ComingBackTheButtonsAreWhatTheDeviceHolds) {
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  WPARAM moveKeys = 0;
  hook = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // Holds the wParam of the latest WM_MOUSEMOVE; its MK_ bits say which buttons the move reports
    // as down.
    if (m == WM_MOUSEMOVE) moveKeys = w;
    return std::nullopt;
  };
  using platform::MouseButton;
  struct Case {
    const char* what;
    std::optional<MouseButton> pressed;
    WPARAM heldOnReturn;
  };
  // Each case gives the button pressed before switching away, if any, and the buttons the device
  // holds on return. Only the latter may show. For example, "left, released elsewhere" expects no
  // MK_LBUTTON and VK_LBUTTON up.
  for (const Case& c : {Case{"left, released elsewhere", MouseButton::Left, 0},
                        Case{"right, released elsewhere", MouseButton::Right, 0},
                        Case{"middle, released elsewhere", MouseButton::Middle, 0},
                        Case{"left, still held", MouseButton::Left, MK_LBUTTON},
                        Case{"right, pressed elsewhere and held on return", std::nullopt, MK_RBUTTON}}) {
    SCOPED_TRACE(c.what);
    if (c.pressed) driver.press(driver.toScreen(pane, {5, 5}), *c.pressed);
    driver.switchAway();
    driver.switchBackTo(main, c.heldOnReturn);
    driver.moveTo(driver.toScreen(pane, {20, 20}));
    driver.pump();
    EXPECT_EQ(moveKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON), c.heldOnReturn);
    EXPECT_EQ(GetKeyState(VK_LBUTTON) < 0, (c.heldOnReturn & MK_LBUTTON) != 0);
    EXPECT_EQ(GetKeyState(VK_RBUTTON) < 0, (c.heldOnReturn & MK_RBUTTON) != 0);
    EXPECT_EQ(GetKeyState(VK_MBUTTON) < 0, false);
    // Buttons still held are released at the end of the round, so the next case starts with none
    // down.
    if (c.heldOnReturn & MK_LBUTTON) driver.release(driver.toScreen(pane, {20, 20}));
    if (c.heldOnReturn & MK_RBUTTON) driver.release(driver.toScreen(pane, {20, 20}), MouseButton::Right);
    driver.pump();
  }
}

TEST_F(Core, QuitEndsTheLoopAfterPostedMessagesWithItsCode) {
  HWND w = top();
  std::vector<UINT> handled;
  hook = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER || m == WM_TIMER || m == WM_CHAR) handled.push_back(m);
    if (m == WM_TIMER) KillTimer(w, 7);
    return std::nullopt;
  };
  // Queued steps: the first focuses the window and presses Return, which TranslateMessage turns
  // into WM_CHAR. The second posts the quit before WM_USER, yet WM_USER is still handled before
  // the loop ends.
  driver.then([&] {
    SetFocus(w);
    driver.key(VK_RETURN);
  });
  driver.then([&] {
    PostQuitMessage(5);
    PostMessageW(w, WM_USER, 0, 0);
  });
  MSG msg;
  BOOL got;
  // GetMessageW returns 0 for WM_QUIT and -1 on error, so the loop ends on either; `got` is kept
  // to check it was 0.
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(got, 0);
  EXPECT_EQ(msg.message, UINT{WM_QUIT});
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(handled, (std::vector<UINT>{WM_CHAR, WM_USER}));
  handled.clear();
  // At 10 ms over 40 ms of pumping, timer 7 could fire several times. The hook kills it on the
  // first WM_TIMER, so exactly one is expected.
  SetTimer(w, 7, 10, nullptr);
  driver.pumpFor(40);
  EXPECT_EQ(handled, std::vector<UINT>{WM_TIMER}) << "once: the handler kills it";
  // A filter handle that names no window makes GetMessageW return -1 instead of waiting.
  EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(std::uintptr_t{0x1234}), 0, 0), -1) << "a bad filter";
}

TEST(Clock, ElapsedTimeAcrossTheWrap) {
  // Two readings on both sides of 2^32 still differ by the elapsed milliseconds.
  platform::testing::setClockOffset(0);
  const DWORD now = timeGetTime();
  // Chosen so that reading plus offset is 2^32 - 10 modulo 2^32: the clock reads just before the
  // wrap, and after the 20 ms sleep it has passed zero.
  platform::testing::setClockOffset(static_cast<DWORD>(0u - 10u - now));
  const DWORD t0 = timeGetTime();
  Sleep(20);
  const DWORD t1 = timeGetTime();
  // The offset is reset before the checks, so later tests read the unshifted clock.
  platform::testing::setClockOffset(0);
  EXPECT_GT(t0, 0xFFFF0000u);
  EXPECT_LT(t1, 0x10000u);
  // Unsigned subtraction wraps too, so t1 - t0 is the elapsed time. For example, t0 = 2^32 - 10
  // and t1 = 12 give 22.
  EXPECT_GE(static_cast<DWORD>(t1 - t0), 20u);
  EXPECT_LT(static_cast<DWORD>(t1 - t0), 1000u);
}

TEST_F(Core, AcceleratorsAndBeeps) {
  // The module has no MYACCEL table, so loading gives null, and translating with a null table
  // handles nothing and returns 0.
  EXPECT_EQ(LoadAcceleratorsW(GetModuleHandleW(nullptr), u"MYACCEL"), nullptr);
  MSG msg{};
  EXPECT_EQ(TranslateAcceleratorW(top(), nullptr, &msg), 0);
  EXPECT_TRUE(MessageBeep(0));
  // MessageBeep succeeds, and the driver counts exactly one beep for it.
  EXPECT_EQ(driver.beeps(), 1);
}

}  // namespace
