// Up-down, status bar, rebar, tool bar, tooltip and the common-control set-up.
#include "ControlsFixture.h"

#include "testing/CommonControlsCounters.h"

namespace {

class UpDowns : public ControlsTest {
 protected:
  // Up-down as a spin box uses it: 12 × 20, range set, position 50.
  HWND spinArrows(int upEnd, int downEnd) {
    HWND arrows = child(u"msctls_updown32", u"updowncontrol", 0, 100, 10, 12, 20, 769);
    // The low word is the end the up arrow moves toward and the high word is the down arrow's end;
    // the next test's cases show that with (0, 100) the up arrow lowers the position.
    SendMessageW(arrows, UDM_SETRANGE, TRUE, MAKELONG(upEnd, downEnd));
    SendMessageW(arrows, UDM_SETPOS, TRUE, 50);
    return arrows;
  }
};

TEST_F(UpDowns, anArrowStepsTowardItsEndThenReleaseReportsThePositionAsItStands) {
  struct Case {
    int upEnd, downEnd;
    int y;  // 5: up arrow, 15: down arrow
    int reported;
  };
  // Each click moves one step from 50 toward the clicked arrow's end. The up arrow at y = 5 gives
  // 49 when its end is 0 and 51 when its end is 100; the down arrow at y = 15 goes the other way.
  for (Case c : {Case{0, 100, 5, 49}, Case{0, 100, 15, 51}, Case{100, 0, 5, 51}, Case{100, 0, 15, 49}}) {
    SCOPED_TRACE(c.upEnd * 1000 + c.y);
    notices.clear();
    HWND arrows = spinArrows(c.upEnd, c.downEnd);
    // The parent puts the position back to 50 on the step's report, so the SB_ENDSCROLL that
    // follows must carry 50, the position at release.
    onNotice = [&](UINT message, WPARAM wParam, LPARAM) {
      if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) SendMessageW(arrows, UDM_SETPOS, TRUE, 50);
    };
    click(arrows, 6, c.y);
    auto scrolls = noticesOf(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, c.reported));
    EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(arrows));
    EXPECT_EQ(scrolls[1].wParam, MAKEWPARAM(SB_ENDSCROLL, 50));
    EXPECT_NE(GetFocus(), arrows);
    // Cleared before arrows, which the hook refers to, goes out of scope.
    onNotice = nullptr;
    DestroyWindow(arrows);
  }
}

TEST_F(UpDowns, positionStaysInsideTheRangeWithoutWrapping) {
  HWND arrows = spinArrows(0, 100);
  EXPECT_EQ(SendMessageW(arrows, UDM_SETPOS, 0, 0), 50);  // the previous position
  click(arrows, 6, 5);                                   // up, already at the up end
  EXPECT_EQ(noticesOf(WM_VSCROLL).size(), 1u);           // only the release report
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS, 0, 0), 0);
  // 500 lies beyond the range and is held to the nearest end, 100, rather than wrapping.
  SendMessageW(arrows, UDM_SETPOS, 0, 500);
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS, 0, 0), 100);  // high word 0: no error
}

TEST_F(UpDowns, aDeltaPosAnswerCancelsTheStep) {
  HWND arrows = spinArrows(0, 100);
  notifyAnswer = 1;  // the parent refuses UDN_DELTAPOS
  // The down arrow would move 50 to 51. The nonzero answer to UDN_DELTAPOS keeps 50 and suppresses
  // the step's report.
  click(arrows, 6, 15);
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS, 0, 0), 50);
  auto scrolls = noticesOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_ENDSCROLL);
}

using StatusBars = ControlsTest;

// placement requires the bar to start at x = 0, end at the client bottom, span the client width
// and be at least 20 pixels tall.
TEST_F(StatusBars, sitsAlongTheBottomAndFollowsTheParentsSize) {
  HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, u"ready", parent, 1);
  ASSERT_TRUE(bar);
  auto placement = [&] {
    RECT area{}, r{};
    GetClientRect(parent, &area);
    GetWindowRect(bar, &r);
    POINT origin{r.left, r.top};
    ScreenToClient(parent, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y + (r.bottom - r.top), area.bottom);
    EXPECT_EQ(r.right - r.left, area.right);
    EXPECT_GE(r.bottom - r.top, 20);
  };
  placement();
  MoveWindow(parent, 10, 10, 500, 420, TRUE);
  // The fixture's parent only records WM_SIZE, so the test sends it itself. With zero parameters,
  // the bar can only match the larger client area by measuring the parent.
  SendMessageW(bar, WM_SIZE, 0, 0);  // forwarded by the parent, with whatever parameters
  placement();

  EXPECT_EQ(text(bar), u"ready");
  SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"Elapsed 1.0 sec"));
  EXPECT_EQ(text(bar), u"Elapsed 1.0 sec");
  SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u""));
  EXPECT_EQ(GetWindowTextLengthW(bar), 0);
}

using CommonSetUp = ControlsTest;

// The counters are reset first, so they count only this test's calls; InitCommonControlsEx returns
// TRUE even with no class flags.
TEST_F(CommonSetUp, initialisationAlwaysSucceedsAndIsCounted) {
  platform::testing::resetCommonControlsCalls();
  InitCommonControls();
  INITCOMMONCONTROLSEX none{sizeof(INITCOMMONCONTROLSEX), 0};
  INITCOMMONCONTROLSEX bars{sizeof(INITCOMMONCONTROLSEX), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&none));
  EXPECT_TRUE(InitCommonControlsEx(&bars));
  EXPECT_EQ(platform::testing::initCommonControlsCalls(), 1);
  EXPECT_EQ(platform::testing::initCommonControlsExCalls(), 2);
}

using Bands = ControlsTest;

// Inserting the band makes the static the rebar's child and sizes it to the band's minimum child
// height, 25, and the insert sends exactly one RBN_HEIGHTCHANGE.
TEST_F(Bands, aRebarHostsItsBandsChildrenAndReportsHeightChanges) {
  HWND rebar = child(u"ReBarWindow32", u"Rebar", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | RBS_VARHEIGHT |
                                                     RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                     0, 0, 380, 200, 0, WS_EX_TOOLWINDOW);
  ASSERT_TRUE(rebar);
  HWND hosted = child(u"STATIC", u"band", 0, 0, 0, 50, 10, 0);
  REBARBANDINFOW band{};
  band.cbSize = REBARBANDINFOW_V6_SIZE;
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_BACKGROUND;
  band.hwndChild = hosted;
  band.cxMinChild = 100;
  band.cyMinChild = 25;
  band.cx = 128;
  EXPECT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));
  EXPECT_EQ(GetParent(hosted), rebar);
  RECT r{};
  GetWindowRect(hosted, &r);
  EXPECT_EQ(r.bottom - r.top, 25);
  auto heightChanges = [] {
    size_t n = 0;
    for (const Notice& notice : noticesOf(WM_NOTIFY)) n += notice.code == RBN_HEIGHTCHANGE;
    return n;
  };
  EXPECT_EQ(heightChanges(), 1u);
  RECT inside{};
  GetClientRect(rebar, &inside);
  EXPECT_GE(inside.bottom, 25);
  // Whoever moves the rebar gets it at its bands' height, with no further notice.
  MoveWindow(rebar, 0, 0, 380, 250, FALSE);
  RECT after{};
  GetClientRect(rebar, &after);
  // The move asked for a height of 250, yet the client height stays at the bands' height.
  EXPECT_EQ(after.bottom, inside.bottom);
  EXPECT_EQ(heightChanges(), 1u);
}

TEST_F(Bands, toolBarButtonsShowAndClick) {
  TBBUTTON buttons[3] = {};
  buttons[0] = {STD_FILENEW, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0};
  buttons[1] = {0, 0, 0, TBSTYLE_SEP, {}, 0, 0};
  buttons[2] = {STD_FILESAVE, 102, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0};
  HWND bar = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE, 5, 15, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, buttons, 3,
                             0, 0, 0, 0, 20);
  ASSERT_TRUE(bar);
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
  RECT save{};
  ASSERT_TRUE(SendMessageW(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&save)));
  // Index 2 counts the separator, so the rectangle is the Save button's; a click at its centre
  // must send one WM_COMMAND with low word 102.
  click(bar, (save.left + save.right) / 2, (save.top + save.bottom) / 2);
  auto commands = noticesOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), 102);
}

using Tips = ControlsTest;

TEST_F(Tips, theTipAppearsAfterThePointerRestsOverTheTool) {
  HWND tool = child(u"BUTTON", u"tool", 0, 20, 20, 100, 40, 3);
  HWND tip = CreateWindowExW(0, u"tooltips_class32", nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, tool, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(tip);
  std::u16string words = u"Recalculate";
  TOOLINFOW ti{};
  ti.cbSize = 40;  // the first layout's size as callers quote it
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = tool;
  GetClientRect(tool, &ti.rect);
  ti.lpszText = words.data();
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  words = u"changed";  // the tooltip keeps its own copy
  POINT over{50, 20};
  ClientToScreen(tool, &over);
  SetCursorPos(over.x, over.y);
  // The ticks are sent directly, so the test counts them instead of waiting. Four ticks over the
  // tool leave the tip hidden, four more show it, and one tick off the tool hides it again.
  for (int tick = 0; tick < 4; ++tick) SendMessageW(tip, WM_TIMER, 1, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  for (int tick = 0; tick < 4; ++tick) SendMessageW(tip, WM_TIMER, 1, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(text(tip), u"Recalculate");
  SetCursorPos(0, 0);  // off the tool
  SendMessageW(tip, WM_TIMER, 1, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace
