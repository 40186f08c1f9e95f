// The main window's docking of children between rebar and status bar, and its order of WM_SIZE.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "MainWindow.h"

namespace {
// A main window that builds what a test asks for in its WM_CREATE handler, as the viewer does.
class TestMain : public MainWindow {
 public:
  // A class of its own per object, so tests never share a registration.
  TestMain() : MainWindow("Main") {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(uniqueClassName("TestMain"));
  }
  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    // onCreate runs inside WM_CREATE, before the window's first layout; sizes counts every WM_SIZE
    // so a test can see a layout rerun.
    if (message == WM_CREATE && onCreate) onCreate(*this);
    if (message == WM_SIZE) ++sizes;
    return DefWindowProcW(h, message, wParam, lParam);
  }
  std::function<void(TestMain&)> onCreate;
  int sizes = 0;

  using MainWindow::rebar;
  using MainWindow::rebarHeight;
  using MainWindow::sizeForward;
};

// EXPECT_EQ rather than ASSERT_EQ, since ASSERT_* cannot be used in a function that returns a
// value.
std::shared_ptr<TestMain> makeMain(std::function<void(TestMain&)> onCreate) {
  auto main = std::make_shared<TestMain>();
  main->onCreate = std::move(onCreate);
  EXPECT_EQ(main->create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 640, 480, nullptr, nullptr), 0);
  return main;
}
}  // namespace

class MainWindowTest : public GuiTest {};

TEST_F(MainWindowTest, DocksChildrenAboveTheStatusBar) {
  // processStatusBar is shared by the whole process; clearing it keeps a bar from elsewhere out of
  // this layout.
  processStatusBar = nullptr;
  auto fill = makeChild(0, 0, 10, 10);
  auto fitHeight = makeChild(10, 0, 100, 10);
  auto fitWidth = makeChild(0, 30, 10, 50);
  auto loose = makeChild(7, 8, 30, 20);
  auto bar = std::make_shared<StatusBar>();
  auto main = makeMain([&](TestMain& m) {
    // Set during creation, the bar is expected to become processStatusBar and the only handle in
    // sizeForward.
    m.setStatusBar(bar, "");
    // The two flags fit width and height: fill takes both, fitHeight keeps its x and width,
    // fitWidth keeps its y and height, loose keeps all four.
    m.addChild(fill, 1, true, true);
    m.addChild(fitHeight, 2, false, true);
    m.addChild(fitWidth, 3, true, false);
    m.addChild(loose, 4, false, false);
  });
  ASSERT_NE(bar->getHwnd(), nullptr);
  EXPECT_EQ(processStatusBar, bar);
  EXPECT_EQ(main->sizeForward, std::vector<HWND>{bar->getHwnd()});

  const Box client = clientBox(main->getHwnd());
  const int barHeight = placement(bar->getHwnd()).height;
  ASSERT_GT(barHeight, 0);
  // The free height is the client less the bar and 2 more; with a 400-high client and a 22-high
  // bar it is 376.
  const int free = client.height - barHeight - 2;
  EXPECT_EQ(placement(fill->getHwnd()), (Box{0, 0, client.width, free}));
  EXPECT_EQ(placement(fitHeight->getHwnd()), (Box{10, 0, 100, free}));
  EXPECT_EQ(placement(fitWidth->getHwnd()), (Box{0, 30, client.width, 50}));
  EXPECT_EQ(placement(loose->getHwnd()), (Box{7, 8, 30, 20}));
  EXPECT_EQ(placement(bar->getHwnd()).y + barHeight, client.height) << "the forwarded WM_SIZE placed the bar";
  EXPECT_EQ(mainWindowHandle, main->getHwnd());

  // Without a status bar the whole client area is free.
  processStatusBar = nullptr;
  // The same size is sent again after clearing the bar, and fill now takes the whole height, so
  // each WM_SIZE reads processStatusBar afresh.
  main->sendMessage(WM_SIZE, 0, MAKELPARAM(client.width, client.height));
  EXPECT_EQ(placement(fill->getHwnd()), (Box{0, 0, client.width, client.height}));
}

TEST_F(MainWindowTest, ForwardsWmSizeLastAppendedFirst) {
  processStatusBar = nullptr;
  std::vector<HWND> order;
  auto a = makeChild(0, 0, 5, 5);
  auto b = makeChild(0, 0, 5, 5);
  auto main = makeMain([&](TestMain& m) {
    m.addChild(a, 1, false, false);
    m.addChild(b, 2, false, false);
    // sizeForward is replaced inside WM_CREATE, after both children exist, so neither handle is
    // null.
    m.sizeForward = {a->getHwnd(), b->getHwnd()};
  });
  // Handlers are set after creation and match only this wParam and size, so creation-time WM_SIZE
  // messages are not recorded.
  for (auto& child : {a, b}) {
    child->handler = [&order](HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
      if (message == WM_SIZE && wParam == 1 && lParam == MAKELPARAM(300, 200)) order.push_back(h);
      return false;
    };
  }
  main->sendMessage(WM_SIZE, 1, MAKELPARAM(300, 200));
  // Forwarding runs from the end of the list: b, appended last, comes first.
  EXPECT_EQ(order, (std::vector<HWND>{b->getHwnd(), a->getHwnd()}));
}

TEST_F(MainWindowTest, MenuAndRebarNeedTheRightMoment) {
  WindowMenu menu;
  ASSERT_EQ(menu.create(), 0);
  auto early = std::make_shared<TestMain>();
  // Before the window exists, setMenu attaches nothing and returns false.
  EXPECT_FALSE(early->setMenu(menu));

  bool attachedInCreate = false;
  auto main = makeMain([&](TestMain& m) { attachedInCreate = m.setMenu(menu); });
  EXPECT_TRUE(attachedInCreate);
  EXPECT_EQ(GetMenu(main->getHwnd()), menu.getHandle());

  // Asked for after creation, the rebar never comes.
  main->enableRebar();
  REBARBANDINFOW band{};
  EXPECT_EQ(main->setBandInfo(band), -1);
  EXPECT_EQ(main->addWindowBand(*makeChild(0, 0, 5, 5)), -1);
  ToolBarEx toolBar;
  EXPECT_EQ(main->addToolBarBand(toolBar), -1);
}

TEST_F(MainWindowTest, OnlyTheFirstMainWindowIsPublished) {
  auto first = makeMain(nullptr);
  const HWND published = mainWindowHandle;
  ASSERT_NE(published, nullptr);
  auto second = makeMain(nullptr);
  // A second main window is refused with -1 and the published handle stays the first's.
  EXPECT_EQ(second->registerMainWindow(), -1);
  EXPECT_EQ(mainWindowHandle, published);
}

TEST_F(MainWindowTest, LaysChildrenOutBelowTheRebar) {
  processStatusBar = nullptr;
  auto fill = makeChild(0, 0, 10, 10);
  auto fitWidth = makeChild(0, 10, 10, 30);
  auto main = std::make_shared<TestMain>();
  // Here enableRebar comes before create, so the rebar is built.
  main->enableRebar();
  main->onCreate = [&](TestMain& m) {
    m.addChild(fill, 1, true, true);
    m.addChild(fitWidth, 2, true, false);
  };
  ASSERT_EQ(main->create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 640, 480, nullptr, nullptr), 0);
  ASSERT_TRUE(main->rebar);
  const HWND rebar = main->rebar->getHwnd();
  ASSERT_NE(rebar, nullptr);

  const int sizesBefore = main->sizes;
  // A hand-made RBN_HEIGHTCHANGE from the rebar's handle makes the window re-read the rebar
  // height, its client height plus 2, and lay out again.
  NMHDR header{rebar, 0, static_cast<UINT>(RBN_HEIGHTCHANGE)};
  main->sendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  const int r = clientBox(rebar).height + 2;
  EXPECT_EQ(main->rebarHeight, r);
  EXPECT_EQ(main->sizes, sizesBefore + 1) << "the height change lays the window out again";

  const Box client = clientBox(main->getHwnd());
  // Three layouts in a row must give the same boxes, so positions never build on the previous
  // layout.
  for (int layout = 0; layout < 3; ++layout) {
    main->sendMessage(WM_SIZE, 0, MAKELPARAM(client.width, client.height));
    // Children start 2 below the rebar height r; fill takes the client height less r, and fitWidth
    // keeps its own 10-pixel offset and 30 height.
    EXPECT_EQ(placement(fill->getHwnd()), (Box{0, r + 2, client.width, client.height - r}));
    EXPECT_EQ(placement(fitWidth->getHwnd()), (Box{0, r + 2 + 10, client.width, 30})) << "layout " << layout;
  }
}
