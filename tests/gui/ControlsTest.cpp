// The framework's control wrappers on the layer's controls.
#include <gtest/gtest.h>

#include "CheckBox.h"
#include "CommonControl.h"
#include "GuiTestSupport.h"
#include "PushButton.h"
#include "Rebar.h"
#include "StatusBar.h"
#include "TextBox.h"
#include "ToolBarEx.h"
#include "ToolTip.h"
#include "UpDownCtrl.h"
#include "testing/CommonControlsCounters.h"

namespace {
// Presses and releases the left button at a client point of a control.
void click(HWND control, int x, int y) {
  // The cursor is placed over the same point before the button messages, which carry client
  // coordinates.
  POINT p{x, y};
  ClientToScreen(control, &p);
  SetCursorPos(p.x, p.y);
  // SendMessageW returns only after the control has handled the message, so the click's effect is
  // visible as soon as click returns.
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Counts each WM_SETTEXT that reaches the subclass hook.
class WatchedEdit : public TextBox {
 public:
  using TextBox::TextBox;
  LRESULT onControlMessage(HWND, UINT message, WPARAM, LPARAM) override {
    if (message == WM_SETTEXT) ++textChanges;
    return 0;  // the answer of the hook is never used
  }
  int textChanges = 0;
};

// Exposes the protected toolInfo so the test can read the ids and the rectangle.
class ProbeToolTip : public ToolTip {
 public:
  using ToolTip::toolInfo;
};

// Exposes bandTemplate and takes over Rebar's constructors.
class ProbeRebar : public Rebar {
 public:
  using Rebar::bandTemplate;
  using Rebar::Rebar;
};
}  // namespace

class ControlsTest : public GuiTest {};

// Resetting the flag and the counters makes the counts start at zero whatever ran before: two
// status bars give one plain initialisation, two up-downs give two extended ones.
TEST_F(ControlsTest, CommonControlsAreInitialisedOnceAndTheExtendedSetUpEveryTime) {
  commonControlsInitialised = false;
  platform::testing::resetCommonControlsCalls();
  StatusBar first;
  StatusBar second;
  EXPECT_EQ(platform::testing::initCommonControlsCalls(), 1);
  UpDownCtrl a("a");
  UpDownCtrl b("b");
  EXPECT_EQ(platform::testing::initCommonControlsExCalls(), 2);
}

// Without a window, the up-down calls give -1 and the check box calls give 0.
TEST_F(ControlsTest, OperationsWithoutAWindow) {
  CheckBox check("c");
  EXPECT_EQ(check.enable(), 0) << "unlike WindowObject::enable, no test for a window";
  EXPECT_EQ(check.disable(), 0);
  EXPECT_EQ(check.getCheck(), 0);
  UpDownCtrl upDown("u");
  EXPECT_EQ(upDown.getPos(), -1);
  EXPECT_EQ(upDown.setPos(5, true), -1);
  EXPECT_EQ(upDown.setRange(0, 100, true), -1);
  StatusBar bar;
  bar.setText("nothing happens");
  EXPECT_EQ(bar.getHwnd(), nullptr);
}

TEST_F(ControlsTest, SubclassHookSeesEveryMessageOfASystemControl) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  auto edit = std::make_shared<WatchedEdit>("start");
  edit->setBounds(0, 0, 100, 20);
  ASSERT_EQ(parent->addChild(edit, 7, false, false), 0);
  EXPECT_EQ(edit->getText(), "start");
  EXPECT_TRUE(edit->setText("変更"));
  EXPECT_EQ(edit->getText(), "変更");
  // A count of 1 after one setText shows that the text given at creation did not reach the hook as
  // a WM_SETTEXT.
  EXPECT_EQ(edit->textChanges, 1);
}

TEST_F(ControlsTest, CheckBoxTogglesItselfOnlyAsAnAutoCheckBox) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  for (const bool automatic : {false, true}) {
    auto check = std::make_shared<CheckBox>("Use MPFR");
    check->setBounds(0, 0, 70, 20);
    if (automatic) check->addStyle(BS_AUTOCHECKBOX);
    ASSERT_EQ(parent->addChild(check, 264, false, false), 0);
    EXPECT_EQ(check->setCheck(BST_UNCHECKED), 0);
    click(check->getHwnd(), 10, 10);
    // The same click changes the state only with BS_AUTOCHECKBOX; setCheck works in both cases.
    EXPECT_EQ(check->getCheck(), automatic ? BST_CHECKED : BST_UNCHECKED);
    check->setCheck(BST_CHECKED);
    EXPECT_EQ(check->getCheck(), BST_CHECKED);
  }
}

TEST_F(ControlsTest, UpDownRangeDecidesWhichWayTheUpArrowGoes) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  std::vector<int> reported;
  parent->handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) reported.push_back(HIWORD(wParam));
    return false;
  };
  struct Case {
    int upEnd, downEnd, afterUp, afterDown;
  };
  // With the up end at 0, a click on the up arrow moves 50 to 49 and one on the down arrow moves
  // 50 to 51; swapping the ends swaps the two results.
  for (const Case c : {Case{0, 100, 49, 51}, Case{100, 0, 51, 49}}) {
    auto upDown = std::make_shared<UpDownCtrl>("spin");
    upDown->setBounds(0, 0, 16, 40);
    ASSERT_EQ(parent->addChild(upDown, 769, false, false), 0);
    upDown->setRange(c.upEnd, c.downEnd, true);
    upDown->setPos(50, true);
    // The low word holds the position; the high word of the answer is for the error flag.
    EXPECT_EQ(LOWORD(upDown->getPos()), 50);
    reported.clear();
    // The control is 40 high: y = 5 hits the up arrow in the upper half, y = 35 the down arrow in
    // the lower half.
    click(upDown->getHwnd(), 8, 5);
    EXPECT_EQ(LOWORD(upDown->getPos()), c.afterUp);
    EXPECT_EQ(upDown->setPos(50, false), c.afterUp) << "setPos gives the previous position";
    click(upDown->getHwnd(), 8, 35);
    EXPECT_EQ(LOWORD(upDown->getPos()), c.afterDown);
    // Each arrow click also reaches the parent as WM_VSCROLL with SB_THUMBPOSITION and the new
    // position.
    EXPECT_EQ(reported, (std::vector<int>{c.afterUp, c.afterDown}));
  }
}

TEST_F(ControlsTest, StatusBarIsMadeOnceAndShowsItsText) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  StatusBar bar;
  bar.addStyle(CCS_BOTTOM | SBARS_SIZEGRIP);
  ASSERT_EQ(bar.create(parent->getHwnd(), "始め"), 0);
  const HWND first = bar.getHwnd();
  // A second create succeeds and keeps the first window, so its text stays "始め".
  EXPECT_EQ(bar.create(parent->getHwnd(), "again"), 0);
  EXPECT_EQ(bar.getHwnd(), first);
  auto partText = [&] {
    WCHAR buffer[64] = {};
    SendMessageW(first, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
    return toUtf8(WString(buffer));
  };
  EXPECT_EQ(partText(), "始め");
  bar.setText("ready");
  EXPECT_EQ(partText(), "ready");
  bar.setText("");
  EXPECT_EQ(partText(), "");
}

TEST_F(ControlsTest, ToolTipsTakeConsecutiveIdsAndFollowTheirOwner) {
  // Ids come from the global nextToolTipId, so each new tooltip takes the one after the last.
  const UINT before = nextToolTipId;
  auto first = std::make_shared<ProbeToolTip>();
  auto second = std::make_shared<ProbeToolTip>();
  EXPECT_EQ(first->toolInfo.uId, before);
  EXPECT_EQ(second->toolInfo.uId, before + 1);
  // cbSize stops at lParam, so the size excludes lParam and every field after it.
  EXPECT_EQ(first->toolInfo.cbSize, offsetof(TOOLINFOW, lParam));
  // Before it has an owner, the tooltip refuses both calls with -1.
  EXPECT_EQ(first->addTool(), -1);
  EXPECT_EQ(first->updateRect(), -1);

  auto owner = makeTopLevel(300, 200);
  ASSERT_TRUE(owner);
  first->setText("tip");
  EXPECT_EQ(owner->setToolTip(first), 0);
  EXPECT_EQ(first->toolInfo.hwnd, owner->getHwnd());
  EXPECT_EQ(first->create(owner->getHwnd()), 0) << "made once";
  MoveWindow(owner->getHwnd(), 0, 0, 400, 250, TRUE);
  // After the owner is resized, the tool's rectangle follows its new size.
  EXPECT_EQ(first->toolInfo.rect.right, 400);
  EXPECT_EQ(first->toolInfo.rect.bottom, 250);
}

TEST_F(ControlsTest, RebarBandTemplateKeepsItsOwnSize) {
  ProbeRebar rebar("Rebar");
  EXPECT_EQ(rebar.getStyle(), 0x56C00648u);
  EXPECT_EQ(rebar.getExStyle(), static_cast<UINT>(WS_EX_TOOLWINDOW));
  REBARBANDINFOW band{};
  // The size given in the band is ignored; the template keeps its own, while cx is copied.
  band.cbSize = 3;
  band.cx = 77;
  rebar.setBandInfo(band);
  EXPECT_EQ(rebar.bandTemplate.cbSize, offsetof(REBARBANDINFOW, rcChevronLocation));
  EXPECT_EQ(rebar.bandTemplate.cx, 77u);
}

TEST_F(ControlsTest, ToolBarIsMadeOnce) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  ToolBarEx toolBar;
  TBBUTTON buttons[1] = {};
  TBADDBITMAP bitmap{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // Without a window, addButtons and sendMessage do nothing and give 0.
  EXPECT_EQ(toolBar.addButtons(buttons, bitmap, 1), 0) << "nothing happens without a window";
  EXPECT_EQ(toolBar.sendMessage(TB_AUTOSIZE, 0, 0), 0);
  ASSERT_EQ(toolBar.create(parent->getHwnd(), 40, 1, buttons, 1), 0);
  const HWND made = toolBar.getHwnd();
  ASSERT_NE(made, nullptr);
  // A second create, even with another id, keeps the window made first.
  EXPECT_EQ(toolBar.create(parent->getHwnd(), 41, 1, buttons, 1), 0);
  EXPECT_EQ(toolBar.getHwnd(), made);
  EXPECT_EQ(GetParent(made), parent->getHwnd());
  EXPECT_EQ(toolBar.addButtons(buttons, bitmap, 1), 0);
}
