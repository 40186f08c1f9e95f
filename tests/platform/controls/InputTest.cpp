// The controls worked through real input: the window manager routes the injected mouse and keys.
#include "ControlsFixture.h"

#include "testing/Controls.h"

namespace {

using platform::testing::ScrollPart;
using Input = ControlsTest;

// The driver injects real mouse and key input here. The edit's EN_KILLFOCUS must come before the
// button's BN_CLICKED, and the button ends up with the focus.
TEST_F(Input, clickingAButtonTakesTheFocusFromTheEditBeforeTheClickIsReported) {
  HWND edit = child(u"EDIT", u"", ES_AUTOHSCROLL | WS_BORDER, 10, 10, 100, 22, 770);
  HWND button = child(u"BUTTON", u"OK", BS_PUSHBUTTON, 120, 10, 60, 24, 256);
  driver.click(edit);
  driver.type("99999");
  driver.pump();
  EXPECT_EQ(driver.text(edit), "99999");
  notices.clear();
  driver.click(button);
  driver.pump();
  std::vector<WORD> codes;
  for (const Notice& n : noticesOf(WM_COMMAND)) codes.push_back(HIWORD(n.wParam));
  EXPECT_EQ(codes, (std::vector<WORD>{EN_KILLFOCUS, BN_CLICKED}));
  EXPECT_EQ(GetFocus(), button);
}

TEST_F(Input, aDisabledCheckBoxTakesNoClick) {
  HWND box = child(u"BUTTON", u"Smooth", BS_AUTOCHECKBOX, 10, 10, 100, 20, 264);
  EnableWindow(box, FALSE);
  driver.click(box);
  driver.pump();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(noticesOf(WM_COMMAND).empty());
  EnableWindow(box, TRUE);
  driver.click(box);
  driver.pump();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The drag covers all of "150.7", so "3" replaces it. "00" then gives "300"; Shift+Left twice
// selects the zeros, and "5" replaces them to make "35".
TEST_F(Input, aSelectionByMouseOrShiftedKeysIsReplacedByTyping) {
  HWND edit = child(u"EDIT", u"150.7", 0, 10, 10, 100, 22, 770);
  RECT c = driver.clientRect(edit);
  driver.drag(edit, POINT{1, 5}, POINT{c.right - c.left - 1, 5});
  driver.type("3");
  driver.pump();
  EXPECT_EQ(driver.text(edit), "3");
  driver.type("00");
  driver.keyDown(VK_SHIFT);
  driver.key(VK_LEFT);
  driver.key(VK_LEFT);
  driver.keyUp(VK_SHIFT);
  driver.type("5");
  driver.pump();
  EXPECT_EQ(driver.text(edit), "35");
}

// Every report before the last is a step. The last is SB_ENDSCROLL, repeating the final step's
// position. A position above 51 means the held arrow stepped more than once.
TEST_F(Input, holdingAnArrowRepeatsAndReleaseReportsOnce) {
  HWND arrows = child(u"msctls_updown32", u"", 0, 100, 10, 12, 20, 769);
  SendMessageW(arrows, UDM_SETRANGE, 0, MAKELONG(0, 100));
  SendMessageW(arrows, UDM_SETPOS, 0, 50);
  driver.press(platform::testing::upDownArrow(arrows, false));
  driver.pumpFor(900);
  driver.release(platform::testing::upDownArrow(arrows, false));
  driver.pump();
  auto scrolls = noticesOf(WM_VSCROLL);
  ASSERT_GE(scrolls.size(), 3u);
  for (size_t i = 0; i + 1 < scrolls.size(); ++i) EXPECT_EQ(LOWORD(scrolls[i].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(LOWORD(scrolls.back().wParam), SB_ENDSCROLL);
  EXPECT_EQ(HIWORD(scrolls.back().wParam), HIWORD(scrolls[scrolls.size() - 2].wParam));
  EXPECT_GT(HIWORD(scrolls.back().wParam), 51);
}

TEST_F(Input, aWindowsBarAnswersArrowClicksAndThumbDrags) {
  // The parent's own vertical bar: range 0 to 999, page 100, position 0.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 0, 0};
  SetScrollInfo(parent, SB_VERT, &si, TRUE);
  driver.click(platform::testing::scrollBarPoint(parent, SB_VERT, ScrollPart::lineDown));
  driver.pump();
  auto scrolls = noticesOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 2u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_LINEDOWN);
  EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_ENDSCROLL);

  notices.clear();
  POINT thumb = platform::testing::scrollBarPoint(parent, SB_VERT, ScrollPart::thumb);
  // Dragging the thumb 40 pixels gives SB_THUMBTRACK and SB_THUMBPOSITION with the same nonzero
  // position, then the end report. The bar's position stays 0 because the parent does not move it.
  driver.press(thumb);
  driver.moveTo(POINT{thumb.x, thumb.y + 40});
  driver.release(POINT{thumb.x, thumb.y + 40});
  driver.pump();
  scrolls = noticesOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 3u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_THUMBTRACK);
  EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(scrolls[1].wParam), HIWORD(scrolls[0].wParam));
  EXPECT_GT(HIWORD(scrolls[0].wParam), 0);
  EXPECT_EQ(platform::testing::scrollInfo(parent, SB_VERT).nPos, 0);
}

// A control that holds the capture lets it go when another program takes the keyboard: the press ends
// there, and nothing more comes of it.
TEST_F(Input, switchingToAnotherProgramReleasesAHeldControl) {
  HWND button = child(u"BUTTON", u"OK", BS_PUSHBUTTON, 120, 10, 60, 24, 256);
  HWND arrows = child(u"msctls_updown32", u"", 0, 100, 10, 12, 20, 769);
  SendMessageW(arrows, UDM_SETRANGE, 0, MAKELONG(0, 100));
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 0, 0};
  SetScrollInfo(parent, SB_VERT, &si, TRUE);
  const POINT thumb = platform::testing::scrollBarPoint(parent, SB_VERT, ScrollPart::thumb);
  // Each case presses, moves one pixel and switches away, and after 200 ms the capture must be
  // gone. The notices are then cleared before the release, so only reports made after the switch
  // are counted.
  struct Case {
    const char* what;
    POINT at;
    POINT releasedAt;
    UINT reports;  // the message the control reports with to its parent
  };
  for (const Case& c :
       {Case{"a pressed button", driver.toScreen(button, {5, 5}), driver.toScreen(button, {6, 6}), WM_COMMAND},
        Case{"a spin arrow held", platform::testing::upDownArrow(arrows, false),
             platform::testing::upDownArrow(arrows, false), WM_VSCROLL},
        Case{"a scroll bar's thumb", thumb, POINT{thumb.x, thumb.y + 60}, WM_VSCROLL}}) {
    SCOPED_TRACE(c.what);
    // The arrows go back to 50 in every case, so the spin case starts in the middle of the range.
    SendMessageW(arrows, UDM_SETPOS, 0, 50);
    driver.press(c.at);
    driver.moveTo(POINT{c.at.x, c.at.y + 1});
    driver.switchAway();
    driver.pumpFor(200);
    EXPECT_EQ(GetCapture(), nullptr);
    notices.clear();
    driver.pumpFor(600);  // past the arrow's first repeat
    driver.moveTo(c.releasedAt);
    driver.release(c.releasedAt);
    driver.pump();
    EXPECT_TRUE(noticesOf(c.reports).empty()) << "no click, repeat or drag after the switch";
    driver.switchBackTo(parent);
    driver.pump();
  }
  EXPECT_EQ(platform::testing::scrollInfo(parent, SB_VERT).nPos, 0);
}

// The low word of EM_POSFROMCHAR is the character's x; the cast to short makes a position left of
// the client area read as negative.
short charX(HWND edit, size_t index) { return static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0))); }

// "12" fits, so right alignment places its start right of centre. After 60 more units the text is
// 62 long: index 0 scrolls out to a negative x, and index 62, the end, stays within the width.
// Home reverses both.
TEST_F(Input, textWiderThanTheBoxScrollsToKeepTheCaretInSight) {
  HWND edit = child(u"EDIT", u"", ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER, 10, 10, 80, 22, 770, WS_EX_CLIENTEDGE);
  int width = driver.clientRect(edit).right - driver.clientRect(edit).left;
  driver.click(edit);
  driver.type("12");
  driver.pump();
  EXPECT_GT(charX(edit, 0), width / 2);  // right-aligned while it fits
  driver.type(std::string(60, '7'));
  driver.pump();
  EXPECT_LT(charX(edit, 0), 0);  // the start has scrolled out
  EXPECT_LE(charX(edit, 62), width);
  driver.key(VK_HOME);
  driver.pump();
  EXPECT_GE(charX(edit, 0), 0);
  EXPECT_GT(charX(edit, 62), width);
}

TEST_F(Input, theStatusBarsGripSizesItsWindow) {
  HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, u"", parent, 1);
  RECT before = driver.windowRect(parent);
  RECT grip = driver.windowRect(bar);
  // A point 4 pixels inside the bar's bottom-right corner lands on the size grip. Dragging it by
  // (30, 20) must grow the parent by exactly that and keep its left edge.
  POINT at{grip.right - 4, grip.bottom - 4};
  driver.press(at);
  driver.moveTo(POINT{at.x + 30, at.y + 20});
  driver.release(POINT{at.x + 30, at.y + 20});
  driver.pump();
  RECT after = driver.windowRect(parent);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
  EXPECT_EQ(after.left, before.left);
}

}  // namespace
