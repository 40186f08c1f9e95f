// Standard window scroll bars and the SCROLLBAR control: appearance, limits and tracking.
#include "ControlsFixture.h"

#include "backend/UpperFloors.h"
#include "core/DefWindowProc.h"

namespace {

using ScrollBars = ControlsTest;

SCROLLINFO info(UINT mask, int min, int max, UINT page, int pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = mask;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  return si;
}

SCROLLINFO read(HWND hwnd, int bar) {
  SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0);
  EXPECT_TRUE(GetScrollInfo(hwnd, bar, &si));
  return si;
}

RECT client(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

TEST_F(ScrollBars, aBarShowsExactlyWhileThePageIsSmallerThanTheRange) {
  SCROLLINFO untouched = info(SIF_ALL, 0, 0, 0, 0);
  EXPECT_FALSE(GetScrollInfo(parent, SB_VERT, &untouched));
  int width = client(parent).right;
  struct Case {
    int max;
    UINT page;
    bool shown;
  };
  for (Case c : {Case{639, 400, true}, Case{639, 640, false}, Case{639, 639, true}, Case{-1, 0, false},
                 Case{479, 0xFFFFFFFF, false}}) {
    SCOPED_TRACE(c.max);
    SCROLLINFO si = info(SIF_RANGE | SIF_PAGE, 0, c.max, c.page, 0);
    SetScrollInfo(parent, SB_VERT, &si, TRUE);
    EXPECT_EQ((GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL) != 0, c.shown);
    EXPECT_EQ(client(parent).right, c.shown ? width - platform::scrollBarSize : width);
  }
  // The page of 0xFFFFFFFF ("width − 1" of an empty client) is held to the range.
  EXPECT_EQ(read(parent, SB_VERT).nPage, 480u);
}

TEST_F(ScrollBars, positionIsHeldWithinTheRangeLessThePage) {
  struct Case {
    int pos;
    int expected;
  };
  for (Case c : {Case{-5, 0}, Case{100, 100}, Case{639, 240}, Case{5000, 240}}) {
    SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 639, 400, c.pos);
    EXPECT_EQ(SetScrollInfo(parent, SB_HORZ, &si, TRUE), c.expected);
    EXPECT_EQ(read(parent, SB_HORZ).nPos, c.expected);
  }
  // A larger page re-limits the kept position.
  SCROLLINFO page = info(SIF_PAGE, 0, 0, 600, 0);
  EXPECT_EQ(SetScrollInfo(parent, SB_HORZ, &page, TRUE), 40);
}

TEST_F(ScrollBars, settingBarsFromInsideWmSizeSettles) {
  // The window's size handler sets both bars from its client size, as a scrolled picture does;
  // each bar's appearance re-enters the handler.
  int sizes = 0;
  onNotice = [&](UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_SIZE || ++sizes > 20) return;
    SCROLLINFO h = info(SIF_RANGE | SIF_PAGE, 0, 639, LOWORD(lParam), 0);
    SCROLLINFO v = info(SIF_RANGE | SIF_PAGE, 0, 479, HIWORD(lParam), 0);
    SetScrollInfo(parent, SB_HORZ, &h, TRUE);
    SetScrollInfo(parent, SB_VERT, &v, TRUE);
  };
  MoveWindow(parent, 10, 10, 400, 300, TRUE);
  SendMessageW(parent, WM_SIZE, 0, MAKELPARAM(client(parent).right, client(parent).bottom));
  EXPECT_LT(sizes, 20);
  LONG style = GetWindowLongW(parent, GWL_STYLE);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_EQ(read(parent, SB_HORZ).nPage, static_cast<UINT>(client(parent).right));
}

// The screen point `along` pixels into the vertical bar, in its middle across.
POINT onVerticalBar(HWND hwnd, int along) {
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return POINT{origin.x + client(hwnd).right + platform::scrollBarSize / 2, origin.y + along};
}

void postMouse(HWND hwnd, UINT message, POINT screen) {
  ScreenToClient(hwnd, &screen);
  PostMessageW(hwnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
}

std::vector<WORD> codes(const std::vector<Notice>& scrolls) {
  std::vector<WORD> result;
  for (const Notice& n : scrolls) result.push_back(LOWORD(n.wParam));
  return result;
}

TEST_F(ScrollBars, arrowsAndPageAreasReportAndLeaveThePositionAlone) {
  SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 0);
  SetScrollInfo(parent, SB_VERT, &si, TRUE);
  int length = client(parent).bottom;
  struct Case {
    int along;
    WORD code;
  };
  for (Case c : {Case{5, SB_LINEUP}, Case{length - 5, SB_LINEDOWN}, Case{length / 2, SB_PAGEDOWN}}) {
    notices.clear();
    POINT at = onVerticalBar(parent, c.along);
    postMouse(parent, WM_LBUTTONUP, at);
    platform::upperFloors().trackScrollBar(parent, SB_VERT, at);
    EXPECT_EQ(codes(noticesOf(WM_VSCROLL)), (std::vector<WORD>{c.code, SB_ENDSCROLL}));
    EXPECT_EQ(read(parent, SB_VERT).nPos, 0);
    EXPECT_EQ(noticesOf(WM_VSCROLL)[0].lParam, 0);
  }
}

TEST_F(ScrollBars, thumbDragReportsTrackPositionsReadableWhileDragging) {
  SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 0);
  SetScrollInfo(parent, SB_VERT, &si, TRUE);
  std::vector<int> trackSeen;
  onNotice = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK) trackSeen.push_back(read(parent, SB_VERT).nTrackPos);
  };
  POINT grab = onVerticalBar(parent, platform::scrollBarSize + 3);  // just inside the thumb at the top
  POINT middle = grab, bottom = grab;
  middle.y += 60;
  bottom.y += 2000;  // far past the end
  postMouse(parent, WM_MOUSEMOVE, middle);
  postMouse(parent, WM_MOUSEMOVE, bottom);
  postMouse(parent, WM_LBUTTONUP, bottom);
  platform::upperFloors().trackScrollBar(parent, SB_VERT, grab);

  auto scrolls = noticesOf(WM_VSCROLL);
  EXPECT_EQ(codes(scrolls), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  ASSERT_EQ(trackSeen.size(), 2u);
  EXPECT_GT(trackSeen[0], 0);
  EXPECT_EQ(trackSeen[1], 900);  // the last position: the end of the range less the page
  EXPECT_EQ(HIWORD(scrolls[2].wParam), 900);
  // Only SetScrollInfo moves the bar; afterwards the track position is the position again.
  EXPECT_EQ(read(parent, SB_VERT).nPos, 0);
  EXPECT_EQ(read(parent, SB_VERT).nTrackPos, 0);
}

TEST_F(ScrollBars, theControlReportsToItsParentWithItsHandle) {
  HWND bar = child(u"SCROLLBAR", u"", SBS_HORZ, 10, 10, 200, 17, 9);
  ASSERT_TRUE(bar);
  SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 10, 2, 20);
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 9);
  PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(195, 8));
  press(bar, 195, 8);  // the right arrow
  auto scrolls = noticesOf(WM_HSCROLL);
  ASSERT_EQ(scrolls.size(), 2u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_LINERIGHT);
  EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(bar));
  // A window that is not a scroll bar control has no SB_CTL bar.
  EXPECT_EQ(SetScrollInfo(parent, SB_CTL, &si, TRUE), 0);
}

}  // namespace
