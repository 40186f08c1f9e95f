// The splitter: panes, range, position and dragging the bar.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "Split.h"

namespace {
// A splitter whose positions the test can read.
class ProbeSplit : public Split {
 public:
  using Split::Split;
  using Split::committedPosition;
  using Split::maxPosition;
  using Split::minPosition;
};

// The Fixture owns every window object, so the windows live as long as it does.
struct Fixture {
  std::shared_ptr<Probe> parent;
  std::shared_ptr<ProbeSplit> split;
  std::shared_ptr<Probe> first;
  std::shared_ptr<Probe> second;
};

// A splitter filling a borderless parent whose client is width by height, with two panes.
Fixture makeSplit(bool vertical, int width, int height, int position = -1) {
  Fixture f;
  f.parent = makeTopLevel(width, height);
  f.split = std::make_shared<ProbeSplit>("SplitBase", vertical);
  f.split->setBounds(0, 0, width, height);
  // A position of -1 skips setRange, leaving the splitter to pick half its bounds at creation.
  if (position >= 0) f.split->setRange(position, 0, 0xFFFF);
  // The splitter fills its parent with id 9, the id the parent's WM_COMMAND handlers look for.
  EXPECT_EQ(f.parent->addChild(f.split, 9, true, true), 0);
  f.first = makeChild(0, 0, 10, 10, "Pane");
  f.second = makeChild(0, 0, 10, 10, "Pane");
  // The panes take their bounds from the splitter, not from makeChild's 10 by 10.
  EXPECT_EQ(f.split->addChild(f.first, 0, false, false), 0);
  EXPECT_EQ(f.split->addChild(f.second, 0, false, false), 0);
  return f;
}

// Moves the pointer to a client point of the splitter and hands it the mouse message.
void mouse(const Fixture& f, UINT message, int x, int y) {
  POINT p{x, y};
  ClientToScreen(f.split->getHwnd(), &p);
  // The system cursor is moved to the same point as lParam, so both sources agree on where the
  // mouse is.
  SetCursorPos(p.x, p.y);
  // The button is held for presses and moves and released for WM_LBUTTONUP.
  f.split->sendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}
}  // namespace

class SplitTest : public GuiTest {};

TEST_F(SplitTest, PanesAroundTheBar) {
  const Fixture stacked = makeSplit(true, 600, 500, 140);
  EXPECT_EQ(placement(stacked.first->getHwnd()), (Box{0, 0, 600, 140}));
  // The bar is 5 thick: the second pane starts at 140 + 5 = 145 and is 500 - 145 = 355 high.
  EXPECT_EQ(placement(stacked.second->getHwnd()), (Box{0, 145, 600, 355}));

  const Fixture sideBySide = makeSplit(false, 800, 400, 300);
  EXPECT_EQ(placement(sideBySide.first->getHwnd()), (Box{0, 0, 300, 400}));
  // Side by side, the second pane starts at 300 + 5 = 305 and is 800 - 305 = 495 wide.
  EXPECT_EQ(placement(sideBySide.second->getHwnd()), (Box{305, 0, 495, 400}));

  // A third pane gets no window.
  auto third = makeChild(0, 0, 10, 10, "Pane");
  EXPECT_EQ(stacked.split->addChild(third, 0, false, false), -1);
  EXPECT_EQ(third->getHwnd(), nullptr);
}

TEST_F(SplitTest, PositionChosenAtCreationIsHalfTheBounds) {
  EXPECT_EQ(makeSplit(false, 256, 256).split->getPosition(), 128);
  // Half of 101 is 50 by integer division; a stacked splitter halves its height, a side-by-side
  // one its width.
  EXPECT_EQ(makeSplit(true, 256, 101).split->getPosition(), 50);
}

TEST_F(SplitTest, RangeAndPosition) {
  struct Case {
    int position, min, max;
    bool accepted;
  };
  // Acceptance does not require min ≤ position ≤ max: 200 above a max of 100 is stored whole,
  // while 9 with min 10 and max 8 and a min of -1 are refused.
  for (const Case c : {Case{140, 0, 140, true}, Case{200, 0, 100, true}, Case{5, 10, 8, true}, Case{9, 10, 8, false},
                       Case{3, -1, 5, false}}) {
    ProbeSplit split("s", true);
    split.setRange(c.position, c.min, c.max);
    const bool stored = split.committedPosition == c.position && split.minPosition == c.min && split.maxPosition == c.max;
    EXPECT_EQ(stored, c.accepted) << c.position << " " << c.min << " " << c.max;
    if (!c.accepted) {
      // A refused triple leaves the committed position at -1.
      EXPECT_EQ(split.committedPosition, -1);
    }
  }

  Fixture f = makeSplit(true, 600, 500, 140);
  f.split->setRange(140, 100, 200);
  f.split->setPosition(180);
  EXPECT_EQ(f.split->getPosition(), 180);
  EXPECT_EQ(placement(f.first->getHwnd()), (Box{0, 0, 600, 180}));
  // 250 lies above the maximum of 200, so the call leaves 180.
  f.split->setPosition(250);
  EXPECT_EQ(f.split->getPosition(), 180) << "outside the range the position stays";
}

TEST_F(SplitTest, DraggingTheBarStaysInsideTheRangeAndTheWindow) {
  struct Case {
    int min, max, position, dragBy, expected;
  };
  // With a 300-high client the bar can go no lower than 300 - 5 = 295.
  const Case cases[] = {
      {0, 140, 140, 60, 140},     // cannot go past the maximum
      {0, 140, 140, -200, 0},     // nor below the minimum
      {0, 0xFFFF, 140, 400, 295}, // nor beyond the client height less the bar
      {140, 140, 140, -50, 140},  // a fixed bar
  };
  for (const Case& c : cases) {
    Fixture f = makeSplit(true, 600, 300, c.position);
    f.split->setRange(c.position, c.min, c.max);
    // The press lands at position + 2, inside the 5-pixel bar, which captures the mouse.
    mouse(f, WM_LBUTTONDOWN, 300, c.position + 2);
    EXPECT_EQ(GetCapture(), f.split->getHwnd());
    // Two moves, so the second step continues the drag from where the first left it.
    mouse(f, WM_MOUSEMOVE, 300, c.position + 2 + c.dragBy / 2);
    mouse(f, WM_MOUSEMOVE, 300, c.position + 2 + c.dragBy);
    EXPECT_EQ(f.split->getPosition(), c.expected);
    EXPECT_EQ(placement(f.first->getHwnd()).height, c.expected) << "the panes follow during the drag";
    mouse(f, WM_LBUTTONUP, 300, c.position + 2 + c.dragBy);
    // The committed position only changes on release, to where the drag ended.
    EXPECT_EQ(f.split->committedPosition, c.expected);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(SplitTest, SizingCursorOnlyForABarThatMoves) {
  for (const bool fixed : {false, true}) {
    Fixture f = makeSplit(true, 600, 300, 140);
    if (fixed) f.split->setRange(140, 140, 140);
    // The cursor is reset first, so a sizing cursor left by an earlier case cannot pass the check.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    mouse(f, WM_MOUSEMOVE, 300, 142);
    // A fixed bar, with min and max both 140, keeps the arrow.
    EXPECT_EQ(GetCursor() == LoadCursorW(nullptr, IDC_SIZENS), !fixed);
  }
}

TEST_F(SplitTest, TellsTheParentOfDragStepsAndReleases) {
  Fixture f = makeSplit(true, 600, 300, 140);
  int commands = 0;
  f.parent->handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (message == WM_COMMAND && LOWORD(wParam) == 9 && lParam == 0) ++commands;
    return false;
  };
  f.split->setNotify(true);
  mouse(f, WM_LBUTTONDOWN, 300, 142);
  // The press sends nothing; each move sends one WM_COMMAND and the release one more.
  EXPECT_EQ(commands, 0);
  mouse(f, WM_MOUSEMOVE, 300, 130);
  mouse(f, WM_MOUSEMOVE, 300, 120);
  EXPECT_EQ(commands, 2);
  mouse(f, WM_LBUTTONUP, 300, 120);
  EXPECT_EQ(commands, 3);

  // Notifications of the panes travel on to the parent.
  int forwarded = 0;
  f.parent->handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message == WM_COMMAND && wParam == 777) ++forwarded;
    return false;
  };
  // A pane's WM_COMMAND sent to the splitter reaches the parent with its wParam unchanged.
  f.split->sendMessage(WM_COMMAND, 777, 0);
  EXPECT_EQ(forwarded, 1);
}

// Losing the mouse during a drag (another window takes the capture, the program lets it go, another program
// takes the keyboard) leaves the bar where it was dragged to, and later moves leave it there.
TEST_F(SplitTest, ADragEndsWhereItWasWhenTheBarLosesTheMouse) {
  const std::vector<std::pair<const char*, std::function<void(const Fixture&)>>> losses{
      {"another window takes the capture", [](const Fixture& f) { SetCapture(f.first->getHwnd()); }},
      {"the capture is let go", [](const Fixture&) { ReleaseCapture(); }},
      {"another program takes the keyboard", [&](const Fixture&) { driver.switchAway(); }},
  };
  for (const auto& [what, lose] : losses) {
    SCOPED_TRACE(what);
    Fixture f = makeSplit(true, 600, 300, 140);
    // The parent is made active, so switching to another program really takes the keyboard from
    // it.
    SetActiveWindow(f.parent->getHwnd());
    int commands = 0;
    f.parent->handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
      if (message == WM_COMMAND && LOWORD(wParam) == 9) ++commands;
      return false;
    };
    f.split->setNotify(true);
    mouse(f, WM_LBUTTONDOWN, 300, 142);
    // The drag moves 40 pixels, from 142 to 182, so the bar stands at 140 + 40 = 180.
    mouse(f, WM_MOUSEMOVE, 300, 182);
    lose(f);
    // The pump delivers the messages the loss caused, which end the drag.
    driver.pump();
    EXPECT_EQ(f.split->committedPosition, 180);
    EXPECT_EQ(commands, 2) << "the step, then the drag's end";
    // With the drag over, a later move leaves the bar and the first pane at 180.
    mouse(f, WM_MOUSEMOVE, 300, 100);
    EXPECT_EQ(f.split->getPosition(), 180);
    EXPECT_EQ(placement(f.first->getHwnd()).height, 180);
    // The capture is let go so the next loss starts without one; the first case hands it to a
    // pane.
    ReleaseCapture();
  }
}
