// Window objects: the fit layout, the geometry cache, children added and removed.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "StaticControl.h"

namespace {
// One fit mode per row, with the child's expected placement after the parent is resized to
// 600x400.
struct FitCase {
  bool fitWidth;
  bool fitHeight;
  Box expected;
};
}  // namespace

class WindowObjectTest : public GuiTest {};

TEST_F(WindowObjectTest, FitLayoutPlacesEachModeInTheClientArea) {
  const FitCase cases[] = {
      {true, false, {0, 30, 600, 20}},
      {false, true, {10, 0, 100, 400}},
      {true, true, {0, 0, 600, 400}},
      {false, false, {10, 30, 100, 20}},  // untracked: never moved
  };
  // The child starts at (10,30) 100x20. fitWidth gives x 0 and width 600 but keeps y and height;
  // fitHeight gives y 0 and height 400; both give the full client area.
  for (const FitCase& c : cases) {
    auto parent = makeTopLevel(300, 200);
    ASSERT_TRUE(parent);
    auto child = makeChild(10, 30, 100, 20);
    ASSERT_EQ(parent->addChild(child, 5, c.fitWidth, c.fitHeight), 0);
    MoveWindow(parent->getHwnd(), 0, 0, 600, 400, TRUE);
    // makeTopLevel's window has a client area equal to its outer size, so the 600x400 move gives a
    // 600x400 client.
    ASSERT_EQ(clientBox(parent->getHwnd()), (Box{0, 0, 600, 400}));
    EXPECT_EQ(placement(child->getHwnd()), c.expected) << "fitWidth " << c.fitWidth << " fitHeight " << c.fitHeight;
    // Only children with a fit mode enter children, so the last case leaves the list empty.
    EXPECT_EQ(parent->children.size(), (c.fitWidth || c.fitHeight) ? 1u : 0u);
    DestroyWindow(parent->getHwnd());
  }
}

TEST_F(WindowObjectTest, LastAddedChildIsLaidOutFirstAndTheLayoutRunsBeforeTheHandler) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  std::vector<std::string> order;
  auto first = makeChild(0, 0, 10, 10);
  auto second = makeChild(0, 20, 10, 10);
  for (auto [child, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
    child->handler = [&order, name = std::string(name)](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message == WM_SIZE) order.push_back(name);
      return false;
    };
    ASSERT_EQ(parent->addChild(child, 1, true, false), 0);
  }
  parent->handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_SIZE) order.push_back("parent");
    return false;
  };
  // Clears the WM_SIZE entries recorded during creation and addChild, so only the resize below is
  // checked.
  order.clear();
  MoveWindow(parent->getHwnd(), 0, 0, 500, 300, TRUE);
  // Children are laid out from the last added to the first, and both before the parent's own
  // handler sees WM_SIZE.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "parent"}));
}

TEST_F(WindowObjectTest, GeometryCacheFollowsTheWindowsMessages) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  auto child = makeChild(5, 6, 70, 30);
  child->addExStyle(WS_EX_CLIENTEDGE);
  Box inCreate{-1, -1, -1, -1};
  child->handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    // At WM_CREATE the cache holds origin 0,0 and the client size, not the 5,6 70x30 passed at
    // creation.
    if (message == WM_CREATE) inCreate = {child->x, child->y, child->width, child->height};
    return false;
  };
  ASSERT_EQ(parent->addChild(child, 1, false, false), 0);
  const Box client = clientBox(child->getHwnd());
  EXPECT_EQ(inCreate, (Box{0, 0, client.width, client.height})) << "the client size, not the creation bounds";
  // The client edge takes pixels from the 70-wide window, so the client is narrower.
  EXPECT_LT(client.width, 70);

  // WM_MOVE's coordinates are stored as unsigned 16-bit halves, so x = -10 reads back as 65536 -
  // 10 = 65526.
  child->sendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(-10), 20));
  EXPECT_EQ(child->x, 65536 - 10);
  EXPECT_EQ(child->y, 20);
  // Moving to (12,14) gives a cached origin of 14,16: each coordinate plus the 2-pixel edge.
  MoveWindow(child->getHwnd(), 12, 14, 90, 40, TRUE);
  const Box moved = clientBox(child->getHwnd());
  EXPECT_EQ((Box{child->x, child->y, child->width, child->height}), (Box{14, 16, moved.width, moved.height}))
      << "the client origin inside the parent, behind a 2-pixel edge";
}

// Resizing moves the control to fill the 600x400 client, yet x, y, width and height keep the
// setBounds values 1,2,30,40.
TEST_F(WindowObjectTest, ControlWrapperKeepsItsBounds) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  auto label = std::make_shared<StaticControl>("label");
  label->setBounds(1, 2, 30, 40);
  ASSERT_EQ(parent->addChild(label, 3, true, true), 0);
  MoveWindow(parent->getHwnd(), 0, 0, 600, 400, TRUE);
  EXPECT_EQ(placement(label->getHwnd()), (Box{0, 0, 600, 400}));
  EXPECT_EQ((Box{label->x, label->y, label->width, label->height}), (Box{1, 2, 30, 40}));
}

// Before creation all four return -1. After it, hide and enable follow the previous state: hide is
// nonzero while visible, then 0, and enable is nonzero after disable.
TEST_F(WindowObjectTest, ShowHideEnableDisable) {
  auto probe = makeChild(0, 0, 10, 10);
  EXPECT_EQ(probe->show(SW_SHOW), -1);
  EXPECT_EQ(probe->hide(), -1);
  EXPECT_EQ(probe->enable(), -1);
  EXPECT_EQ(probe->disable(), -1);

  auto top = makeTopLevel(50, 50);
  ASSERT_TRUE(top);
  EXPECT_NE(top->hide(), 0);
  EXPECT_EQ(top->hide(), 0);
  EXPECT_EQ(top->show(SW_SHOW), 0);
  EXPECT_EQ(top->disable(), 0);
  EXPECT_NE(top->enable(), 0);
}

TEST_F(WindowObjectTest, AddingChildren) {
  auto parent = makeTopLevel(300, 200);
  ASSERT_TRUE(parent);
  class Unregistered : public WindowObject {
   public:
    Unregistered() : WindowObject("u") {
      setClassName(uniqueClassName("NoSuchClass"));
      setStyle(WS_CHILD);
    }
  };
  // A class name never registered makes the child's creation fail. addChild returns -2 and tracks
  // nothing.
  EXPECT_EQ(parent->addChild(std::make_shared<Unregistered>(), 1, true, true), -2);
  EXPECT_TRUE(parent->children.empty());

  // A child added twice is tracked once, with the latest mode.
  auto child = makeChild(10, 30, 100, 20);
  ASSERT_EQ(parent->addChild(child, 1, true, false), 0);
  // A second addChild of the same child returns -1 but replaces its mode. The resize gives
  // fitHeight's placement (10,0,100,400), not fitWidth's.
  EXPECT_EQ(parent->addChild(child, 1, false, true), -1);
  EXPECT_EQ(parent->children.size(), 1u);
  MoveWindow(parent->getHwnd(), 0, 0, 600, 400, TRUE);
  EXPECT_EQ(placement(child->getHwnd()), (Box{10, 0, 100, 400}));
}

TEST_F(WindowObjectTest, RemovingChildren) {
  auto parent = makeTopLevel(300, 200);
  auto other = makeTopLevel(300, 200);
  ASSERT_TRUE(parent && other);
  // A null child is accepted and returns 0.
  EXPECT_EQ(parent->removeChild(nullptr), 0);

  auto tracked = makeChild(0, 0, 10, 10);
  auto untracked = makeChild(0, 0, 10, 10);
  auto foreign = makeChild(0, 0, 10, 10);
  ASSERT_EQ(parent->addChild(tracked, 1, true, true), 0);
  ASSERT_EQ(parent->addChild(untracked, 2, false, false), 0);
  ASSERT_EQ(other->addChild(foreign, 3, false, false), 0);
  const HWND trackedHandle = tracked->getHwnd();
  std::weak_ptr<Probe> released = tracked;
  // After reset only the parent's tracking holds the child, so released expires once removeChild
  // drops it.
  tracked.reset();

  EXPECT_EQ(parent->removeChild(released.lock()), 0);
  EXPECT_FALSE(IsWindow(trackedHandle));
  EXPECT_TRUE(parent->children.empty());
  EXPECT_TRUE(released.expired()) << "nothing holds a removed child any more";
  MoveWindow(parent->getHwnd(), 0, 0, 400, 300, TRUE);  // a layout that must not visit it

  EXPECT_EQ(parent->removeChild(untracked), 0);
  EXPECT_FALSE(IsWindow(untracked->getHwnd()));
  // A child of another window gives 0 but is neither destroyed nor removed.
  EXPECT_EQ(parent->removeChild(foreign), 0);
  EXPECT_TRUE(IsWindow(foreign->getHwnd())) << "not this window's child";
}

// A framed parent's client is smaller than its outer size. Over three widths the fit-width child
// spans the client width and keeps y 30 and height 20.
TEST_F(WindowObjectTest, FramedParentKeepsAFitWidthChildsOwnTop) {
  auto parent = std::make_shared<Probe>("framed", uniqueClassName("Framed"));
  ASSERT_EQ(parent->create(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr), 0);
  auto child = makeChild(10, 30, 100, 20);
  ASSERT_EQ(parent->addChild(child, 1, true, false), 0);
  for (int step = 0; step < 3; ++step) {
    MoveWindow(parent->getHwnd(), 50, 50, 420 + 10 * step, 300, TRUE);
    EXPECT_EQ(placement(child->getHwnd()), (Box{0, 30, clientBox(parent->getHwnd()).width, 20}));
  }
}

TEST_F(WindowObjectTest, StatusTextAndToolTipWithoutTheirWindows) {
  // processStatusBar is swapped for null and restored afterwards, so later tests see the previous
  // bar. Without it, setStatusText still returns 0 while setToolTip(nullptr) returns -1.
  auto saved = std::exchange(processStatusBar, nullptr);
  auto probe = makeChild(0, 0, 10, 10);
  EXPECT_EQ(probe->setStatusText("nowhere"), 0);
  EXPECT_EQ(probe->setToolTip(nullptr), -1);
  processStatusBar = saved;
}
