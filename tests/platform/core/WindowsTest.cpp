// Windows: creation order, classes, subclassing, geometry and destruction.
#include "CoreFixture.h"

using namespace coretest;
using platform::testing::startTrace;
using platform::testing::stopTrace;

namespace {

const std::vector<UINT> creationMessages{WM_GETMINMAXINFO, WM_NCCREATE,  WM_NCCALCSIZE, WM_CREATE,
                                         WM_SIZE,          WM_MOVE,      WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                                         WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS, WM_PARENTNOTIFY};

TEST_F(Core, CreationSendsMessagesInThePlatformOrder) {
  // Each WM_CREATE overwrites this, so the panel's handle is what remains, since the panel is
  // created after the main window.
  HWND seenInCreate = nullptr;
  // Starts true so that the check stays false only if the hook really ran during WM_CREATE.
  bool visibleInCreate = true;
  RECT clientInCreate{};
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      seenInCreate = h;
      visibleInCreate = IsWindowVisible(h);
      GetClientRect(h, &clientInCreate);
    }
    return std::nullopt;
  };
  // Tracing starts before either window exists, so every creation message is recorded.
  startTrace();
  HWND main = top();
  HWND panel = child(main, {10, 10, 110, 60});
  const auto trace = stopTrace();
  ASSERT_NE(main, nullptr);
  // The main window gets WM_GETMINMAXINFO first and ends with WM_ACTIVATE and WM_SETFOCUS, because
  // it is a visible top-level window. WM_PARENTNOTIFY is in the filter set but in neither expected
  // list, so a notification sent to either window would make these comparisons fail.
  EXPECT_EQ(received(trace, main, creationMessages),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                               WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS}));
  // A child window gets no WM_GETMINMAXINFO and takes neither activation nor focus.
  EXPECT_EQ(received(trace, panel, creationMessages),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                               WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(seenInCreate, panel);
  EXPECT_FALSE(visibleInCreate);
  // The child rectangle {10, 10, 110, 60} gives 110 - 10 = 100 by 60 - 10 = 50, and the size is
  // already in place during WM_CREATE.
  EXPECT_EQ(clientInCreate.right, 100);
  EXPECT_EQ(clientInCreate.bottom, 50);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
}

// A window can refuse creation at WM_NCCREATE by returning FALSE, or at WM_CREATE by returning -1.
// In both cases it still gets WM_DESTROY and WM_NCDESTROY and no WM_SIZE.
TEST_F(Core, FailedCreationDestroysTheWindowAndReturnsNull) {
  for (UINT refusing : {UINT{WM_NCCREATE}, UINT{WM_CREATE}}) {
    HWND created = nullptr;
    hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // The handle is taken at WM_NCCREATE, the first message of creation, because top() returns
      // null and gives no other way to reach the dead window.
      if (m == WM_NCCREATE) created = h;
      if (m == refusing) return refusing == WM_CREATE ? -1 : FALSE;
      return std::nullopt;
    };
    startTrace();
    EXPECT_EQ(top(), nullptr);
    const auto trace = stopTrace();
    const auto messages = received(trace, created, {WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_SIZE});
    // A window refused at WM_NCCREATE never sees WM_CREATE, so only the refusal at WM_CREATE has
    // it in the list.
    if (refusing == WM_CREATE) {
      EXPECT_EQ(messages, (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    } else {
      EXPECT_EQ(messages, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    }
    EXPECT_FALSE(IsWindow(created));
  }
  // An unknown class fails before any window exists, so not a single message is traced.
  startTrace();
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(stopTrace().empty());
}

TEST_F(Core, ClassesAreNamedWithoutCaseAndCannotBeRemovedWhileInUse) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = probeProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = u"PROBE";
  // "PROBE" differs from the fixture's class name only in letter case, so this registration
  // collides with it.
  EXPECT_EQ(RegisterClassExW(&wc), 0) << "the same name in other letters is the same class";
  wc.cbSize = 0;
  wc.lpszClassName = u"Other";
  EXPECT_EQ(RegisterClassExW(&wc), 0) << "a size field that is no known record size";
  wc.cbSize = 48;  // the 32-bit record's size
  // The same "Other" name now succeeds, because the attempt that failed on its size registered
  // nothing.
  EXPECT_NE(RegisterClassExW(&wc), 0);

  HWND w = top(WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(UnregisterClassW(u"probe", nullptr)) << "a window of the class exists";
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassW(u"probe", nullptr)) << "a null instance means the program's module";
  // The class is already gone, so a second unregistration fails.
  EXPECT_FALSE(UnregisterClassW(u"probe", nullptr));
  // top() creates windows of the class just removed, so it fails until SetUp registers the class
  // again.
  EXPECT_EQ(top(), nullptr);
  SetUp();  // registers it again
  EXPECT_NE(top(), nullptr);
}

TEST_F(Core, SubclassedProcedureGetsEveryLaterMessageAndForwards) {
  // Statics, because the subclass lambda must capture nothing to convert to a WNDPROC through
  // unary plus.
  static WNDPROC original;
  static std::vector<UINT> seenBySubclass;
  seenBySubclass.clear();
  HWND w = top(WS_OVERLAPPEDWINDOW);
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
  EXPECT_EQ(original, &probeProc);
  EXPECT_EQ(GetWindowLongW(w, GWL_WNDPROC), 0) << "an address does not fit a LONG";
  auto subclass = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    seenBySubclass.push_back(m);
    if (m == WM_USER + 1) return 42;
    return CallWindowProcW(original, h, m, wp, lp);
  };
  // SetWindowLongPtrW returns the previous procedure, which must be the fixture's probeProc.
  EXPECT_EQ(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+subclass)),
            reinterpret_cast<LONG_PTR>(&probeProc));
  // WM_USER + 1 is answered by the subclass alone, and 42 comes back without being forwarded.
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 42);
  EXPECT_TRUE(SetWindowTextW(w, u"New title"));
  EXPECT_EQ(driver.text(w), "New title") << "forwarded to the default procedure";
  PostMessageW(w, WM_USER + 2, 0, 0);
  driver.pump();
  // Posted messages also go through the subclass once the queue is pumped, not only messages that
  // are sent.
  EXPECT_NE(std::find(seenBySubclass.begin(), seenBySubclass.end(), WM_USER + 2), seenBySubclass.end());
}

// WM_MOVE and WM_SIZE arrive during the MoveWindow call, before it returns, even though
// WM_WINDOWPOSCHANGING is handled without the default procedure. Repeating the same geometry
// reports nothing, and a pure move reports only WM_MOVE.
TEST_F(Core, MoveWindowReportsClientOriginAndSizeBeforeReturning) {
  HWND main = top();
  HWND panel = child(main, {0, 0, 50, 50});
  std::vector<std::pair<UINT, LPARAM>> reports;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (h == panel && (m == WM_MOVE || m == WM_SIZE)) reports.emplace_back(m, l);
    // Handled without the default procedure, as a window that keeps its own layout does.
    if (h == panel && m == WM_WINDOWPOSCHANGING) return 0;
    return std::nullopt;
  };
  MoveWindow(panel, -10, 5, 80, 40, TRUE);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].first, UINT{WM_MOVE});
  // LOWORD keeps 16 bits, so -10 becomes 65536 - 10 = 65526.
  EXPECT_EQ(LOWORD(reports[0].second), 65526) << "-10 as an unsigned word";
  EXPECT_EQ(HIWORD(reports[0].second), 5);
  EXPECT_EQ(reports[1].first, UINT{WM_SIZE});
  EXPECT_EQ(reports[1].second, MAKELPARAM(80, 40));
  reports.clear();
  MoveWindow(panel, -10, 5, 80, 40, FALSE);
  EXPECT_TRUE(reports.empty()) << "nothing changed";
  MoveWindow(panel, 0, 0, 80, 40, TRUE);
  EXPECT_EQ(reports.size(), 1u) << "moved only";
}

TEST_F(Core, GeometryOfTheStandardFrame) {
  // The viewer's main window: 0x16CF0000 at the default place, 640 x 480 outer.
  HWND main = CreateWindowExW(0, probeClass.c_str(), u"Main", 0x16CF0000, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(IsWindowVisible(main));
  RECT outer, client;
  GetWindowRect(main, &outer);
  GetClientRect(main, &client);
  EXPECT_EQ(outer.right - outer.left, 640);
  EXPECT_EQ(outer.bottom - outer.top, 480);
  // A 4-pixel frame on each side gives a client area 640 - 8 = 632 wide.
  EXPECT_EQ(client.right, 640 - 2 * 4);
  // The 20-pixel caption also comes off the height: 480 - 8 - 20 = 452.
  EXPECT_EQ(client.bottom, 480 - 2 * 4 - 20);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_EQ(origin.x, outer.left + 4);
  // The client origin sits 4 pixels inside the frame and 20 more below the caption, at outer.top +
  // 24.
  EXPECT_EQ(origin.y, outer.top + 4 + 20);

  // A borderless child's outer rectangle is its place in the parent's client area.
  HWND panel = child(main, {7, 9, 107, 59});
  RECT p;
  GetWindowRect(panel, &p);
  // Both offsets are measured from the parent's client origin, not from its outer rectangle.
  EXPECT_EQ(p.left - origin.x, 7);
  EXPECT_EQ(p.top - origin.y, 9);

  // Style 0 stays hidden; children take CW_USEDEFAULT as 0.
  HWND hidden = CreateWindowExW(0, probeClass.c_str(), u"", 0, CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
  EXPECT_FALSE(IsWindowVisible(hidden));
  HWND defaulted = child(main, {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT});
  GetClientRect(defaulted, &p);
  // CW_USEDEFAULT taken as 0 for both corners gives a child 0 pixels wide.
  EXPECT_EQ(p.right, 0);
}

// Destroying a window first destroys the window it owns, completely. Focus then leaves a1. Next,
// WM_DESTROY goes to the parent before its children, in depth-first order (a, a1, b). WM_NCDESTROY
// goes children first (a1, a, b) and the parent last.
TEST_F(Core, DestructionOrderAndHandlesThatStayDead) {
  HWND main = top();
  HWND a = child(main, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, 1);
  HWND a1 = child(a, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, 2);
  HWND b = child(main, {60, 0, 110, 50}, WS_CHILD | WS_VISIBLE, 3);
  HWND owned = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 100, 100}, main);
  // Focus is put on the grandchild so that destruction must send it WM_KILLFOCUS before the tree
  // is torn down.
  SetFocus(a1);
  bool childrenAliveInParentDestroy = false;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Checked from inside the parent's WM_DESTROY: the children have not yet been destroyed at
    // that point.
    if (h == main && m == WM_DESTROY) childrenAliveInParentDestroy = IsWindow(a1) && IsWindow(b);
    return std::nullopt;
  };
  startTrace();
  EXPECT_TRUE(DestroyWindow(main));
  const auto trace = stopTrace();
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& m : trace)
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY || m.message == WM_KILLFOCUS)
      order.emplace_back(m.hwnd, m.message);
  const std::vector<std::pair<HWND, UINT>> expected{
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {a1, WM_KILLFOCUS}, {main, WM_DESTROY},  {a, WM_DESTROY},
      {a1, WM_DESTROY},    {b, WM_DESTROY},       {a1, WM_NCDESTROY}, {a, WM_NCDESTROY},   {b, WM_NCDESTROY},
      {main, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(childrenAliveInParentDestroy);

  // Every call on a dead handle fails quietly, and no new window gets an old value.
  for (HWND dead : {main, a, a1, b, owned}) {
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_EQ(SendMessageW(dead, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(dead, WM_USER, 0, 0));
    EXPECT_FALSE(ShowWindow(dead, SW_SHOW));
    EXPECT_FALSE(EnableWindow(dead, FALSE));
    RECT r;
    EXPECT_FALSE(GetClientRect(dead, &r));
    EXPECT_EQ(GetDC(dead), nullptr);
    EXPECT_EQ(SetFocus(dead), nullptr);
  }
  std::vector<HWND> fresh;
  // Fifty new windows are made so that any reuse of a freed handle value would show up.
  for (int i = 0; i < 50; ++i) fresh.push_back(top(WS_OVERLAPPED));
  for (HWND dead : {main, a, a1, b, owned}) EXPECT_EQ(std::count(fresh.begin(), fresh.end(), dead), 0);
}

// A handler may destroy its own window. Afterwards it still runs to the end and returns its value
// to the original SendMessageW.
TEST_F(Core, WindowMayDestroyItselfFromItsOwnHandler) {
  HWND w = top();
  bool afterDestroyStillCallable = false;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_COMMAND) {
      DestroyWindow(h);
      // Our own record is gone for callers, but this frame returns normally.
      afterDestroyStillCallable = !IsWindow(h) && SendMessageW(h, WM_USER, 0, 0) == 0;
      return 0;
    }
    return std::nullopt;
  };
  // The 0 is the value the hook returned after destroying the window.
  EXPECT_EQ(SendMessageW(w, WM_COMMAND, 1, 0), 0);
  EXPECT_TRUE(afterDestroyStillCallable);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(Core, DefaultProcedureClosesAndKeepsTextExactly) {
  HWND w = top();
  const std::u16string spaced = u"Quorvex   Ver0.01";
  EXPECT_TRUE(SendMessageW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(spaced.c_str())));
  // 7 + 3 + 7 = 17 units: the three spaces in a row are kept, not merged.
  EXPECT_EQ(GetWindowTextLengthW(w), 17);
  WCHAR small[6];
  // A 6-unit buffer holds 5 characters plus the terminator, and the count returned excludes the
  // terminator.
  EXPECT_EQ(GetWindowTextW(w, small, 6), 5) << "at most size - 1 units and the terminator";
  EXPECT_EQ(std::u16string(small), u"Quorv");
  SetWindowTextW(w, u"");
  EXPECT_EQ(GetWindowTextLengthW(w), 0);
  SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w)) << "SC_CLOSE -> WM_CLOSE -> DestroyWindow";
}

}  // namespace

// What the screen is told: owned windows are stacked above their owner, the active window has the keyboard,
// and a captionless pop-up is a menu or tooltip that a desktop's activation cannot take over.
TEST_F(Core, TheScreenKeepsOwnedWindowsAboveAndTheKeyboardOnTheActiveWindow) {
  using platform::WindowKind;
  // The owner comes from top() with defaults. The owned window and the pop-up pass it as owner,
  // while the other window has none.
  HWND owner = top();
  HWND owned = top(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {150, 150, 350, 250}, owner);
  HWND other = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
  HWND popup = top(WS_POPUP | WS_BORDER | WS_VISIBLE, {120, 120, 200, 200}, owner);
  // A window of the tooltip class is reported to the screen as WindowKind::Tooltip, while the
  // captionless WS_POPUP window is reported as PopupMenu.
  HWND tip = CreateWindowExW(0, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner && owned && other && popup && tip);
  auto& screen = driver.screen();
  // Position in the screen's stacking list: a smaller index means higher, so an owned window above
  // its owner has the smaller index.
  const auto stackIndex = [&](HWND h) {
    const auto& order = screen.stacking();
    return std::find(order.begin(), order.end(), driver.surfaceOf(h)) - order.begin();
  };
  EXPECT_EQ(screen.window(driver.surfaceOf(owned))->owner, driver.surfaceOf(owner));
  EXPECT_EQ(screen.window(driver.surfaceOf(owned))->kind, WindowKind::Normal);
  EXPECT_EQ(screen.window(driver.surfaceOf(popup))->kind, WindowKind::PopupMenu);
  EXPECT_EQ(screen.window(driver.surfaceOf(tip))->kind, WindowKind::Tooltip);
  // A window without an owner is reported with owner 0.
  EXPECT_EQ(screen.window(driver.surfaceOf(other))->owner, 0u);

  // Activating the owner (a click on it) raises it, and its owned windows again above it.
  driver.click(owner, POINT{250, 150});
  driver.pump();
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(screen.focused(), driver.surfaceOf(owner));
  EXPECT_LT(stackIndex(owned), stackIndex(owner));
  EXPECT_LT(stackIndex(popup), stackIndex(owner));
  // The window created last ends up below the owner once the owner is activated.
  EXPECT_LT(stackIndex(owner), stackIndex(other));

  // The keyboard follows the activation, also when a window goes away.
  SetActiveWindow(owned);
  // Activation made through the API moves the screen's keyboard focus too, not only clicks.
  EXPECT_EQ(screen.focused(), driver.surfaceOf(owned));
  DestroyWindow(owned);
  // Destroying the active owned window hands activation back to its owner.
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(screen.focused(), driver.surfaceOf(owner));

  // The desktop may hand the X focus to a pop-up under the pointer: the owner stays active.
  platform::BackendEvent focusIn;
  focusIn.type = platform::BackendEvent::Type::Activated;
  focusIn.surface = driver.surfaceOf(popup);
  // The event is injected directly into the screen to stand for the desktop focusing the pop-up.
  screen.inject(focusIn);
  driver.pump();
  EXPECT_EQ(GetActiveWindow(), owner);
}

// The caption's minimise and maximise boxes: maximise fills the desktop's work area and the same box
// restores; minimise hands the window to the desktop and leaves the layer's window as it was.
TEST_F(Core, CaptionBoxesMaximiseToTheWorkAreaRestoreAndMinimiseThroughTheScreen) {
  std::vector<std::pair<UINT, WPARAM>> sizes;
  hook = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SIZE) sizes.emplace_back(m, w);
    return std::nullopt;
  };
  const auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
  HWND h = top();
  const RECT normal = driver.windowRect(h);
  // Right to left in the caption: close, maximise, then minimise; each 16 pixels, 2 from the frame's edge.
  const auto boxCentre = [&](int index) {
    const RECT r = driver.windowRect(h);
    const int right = r.right - 4 - 2 - index * 18 + (index == 2 ? 2 : 0);
    return POINT{right - 8, r.top + 4 + 2 + 8};
  };
  sizes.clear();
  driver.click(boxCentre(1));
  driver.pump();
  const RECT work = driver.screen().workArea();
  EXPECT_TRUE(same(driver.windowRect(h), work));
  EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().second, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // The screen's frame is checked too, not only the window's own rectangle.
  EXPECT_TRUE(same(driver.screen().window(driver.surfaceOf(h))->frame, work));

  driver.click(boxCentre(1));
  driver.pump();
  EXPECT_TRUE(same(driver.windowRect(h), normal));
  EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZE);
  EXPECT_EQ(sizes.back().second, static_cast<WPARAM>(SIZE_RESTORED));

  driver.click(boxCentre(2));
  driver.pump();
  // Minimising goes to the screen's minimized flag only. The window's rectangle and visibility
  // stay unchanged.
  EXPECT_TRUE(driver.screen().window(driver.surfaceOf(h))->minimized);
  EXPECT_TRUE(same(driver.windowRect(h), normal));
  EXPECT_TRUE(IsWindowVisible(h));
}

// Maximise and restore, on a bare desktop and under a window manager (which keeps the state and places the
// window itself): a double click on the caption, the system commands and the desktop's own changes all
// leave the window where the state puts it, with IsZoomed and WM_SIZE agreeing at once.
TEST_F(Core, MaximisedStateAgreesWithTheDesktopWhoeverChangesIt) {
  // Run on both desktops, each with a fresh window that is destroyed at the end of the pass.
  for (const bool windowManager : {false, true}) {
    SCOPED_TRACE(windowManager ? "under a window manager" : "bare");
    driver.screen().setWindowManager(windowManager);
    std::vector<WPARAM> sizes;
    hook = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_SIZE) sizes.push_back(w);
      return std::nullopt;
    };
    HWND h = top();
    driver.pump();
    const RECT normal = driver.windowRect(h);
    const RECT work = driver.screen().workArea();
    const platform::SurfaceId surface = driver.surfaceOf(h);
    // expectState pumps first, then checks that the window's rectangle and the screen's frame both
    // match the expected one. It also checks IsZoomed, the screen's maximized flag and the last
    // WM_SIZE, then clears the WM_SIZE list for the next step.
    const auto expectState = [&](bool maximised, const char* how) {
      SCOPED_TRACE(how);
      driver.pump();
      const RECT& want = maximised ? work : normal;
      const RECT now = driver.windowRect(h);
      const RECT shown = driver.screen().window(surface)->frame;
      EXPECT_TRUE(EqualRect(&now, &want));
      EXPECT_TRUE(EqualRect(&shown, &want));
      EXPECT_EQ(IsZoomed(h) != FALSE, maximised);
      // The screen's maximized flag is set only under a window manager. On a bare desktop the
      // window is only given a frame equal to the work area.
      EXPECT_EQ(driver.screen().window(surface)->maximized, maximised && windowManager);
      ASSERT_FALSE(sizes.empty());
      EXPECT_EQ(sizes.back(), static_cast<WPARAM>(maximised ? SIZE_MAXIMIZED : SIZE_RESTORED));
      sizes.clear();
    };
    // Two clicks at the same caption point make a double click.
    const auto doubleClickCaption = [&] {
      const RECT r = driver.windowRect(h);
      driver.click(POINT{r.left + 60, r.top + 12});
      driver.click(POINT{r.left + 60, r.top + 12});
    };
    doubleClickCaption();
    expectState(true, "a double click on the caption");
    doubleClickCaption();
    expectState(false, "a double click on the maximised caption");
    SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    expectState(true, "SC_MAXIMIZE");
    if (windowManager) {
      // Only a window manager changes the maximised state by itself, so these steps run only in
      // that pass.
      driver.screen().desktopMaximize(surface, false);
      expectState(false, "the desktop's own restore");
      driver.screen().desktopMaximize(surface, true);
      expectState(true, "the desktop's own maximise");
    }
    SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    expectState(false, "SC_RESTORE");
    DestroyWindow(h);
  }
}

// Two single clicks on the caption further apart than a double click do nothing to the state.
TEST_F(Core, CaptionClicksApartDoNotMaximise) {
  HWND h = top();
  driver.pump();
  const RECT r = driver.windowRect(h);
  driver.click(POINT{r.left + 60, r.top + 12});
  // The two clicks are 30 pixels apart, so they are not taken as a double click.
  driver.click(POINT{r.left + 90, r.top + 12});
  driver.pump();
  EXPECT_FALSE(IsZoomed(h));
}

// The desktop's frames are followed as they come, a stale one before the last, and none is asked of the
// desktop again: asked back, it would move the window to the stale one.
TEST_F(Core, DesktopFramesAreFollowedWithoutBeingAskedBack) {
  HWND h = top();
  driver.pump();
  const platform::SurfaceId surface = driver.surfaceOf(h);
  // The frame the window first asked for, before any desktop reports arrive.
  const RECT asked = driver.screen().window(surface)->frame;
  const RECT last{50, 60, 450, 360};
  // The first report (900 x 700 at the origin) is stale. The last one puts the window at (50, 60)
  // with a size of 400 x 300, and it is the one that must win.
  for (const RECT& r : {RECT{0, 0, 900, 700}, last}) {
    platform::BackendEvent resized;
    resized.type = platform::BackendEvent::Type::Resized;
    resized.surface = surface;
    resized.point = POINT{r.left, r.top};
    resized.size = SIZE{r.right - r.left, r.bottom - r.top};
    driver.screen().inject(resized);
  }
  driver.pump();
  const RECT now = driver.windowRect(h);
  EXPECT_TRUE(EqualRect(&now, &last));
  const RECT shown = driver.screen().window(surface)->frame;
  EXPECT_TRUE(EqualRect(&shown, &asked)) << "a frame the desktop reported was asked of it again";
}
