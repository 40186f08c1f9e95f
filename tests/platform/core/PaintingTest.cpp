// Painting: invalidation, clipping of children and siblings, repaints after a resize.
#include "CoreFixture.h"

#include <cstdlib>

using namespace coretest;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Paints the client area in one colour per window.
void paintSolid(HWND h, COLORREF color) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  EndPaint(h, &ps);
  DeleteObject(brush);
}

uint32_t rgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Client (x, y) of `hwnd` as a pixel of its top-level window's snapshot.
uint32_t pixelAt(platform::testing::Driver& driver, HWND topLevel, HWND hwnd, POINT client) {
  const auto shot = driver.snapshot(topLevel);
  RECT outer;
  GetWindowRect(topLevel, &outer);
  ClientToScreen(hwnd, &client);
  return shot.at(client.x - outer.left, client.y - outer.top);
}

TEST_F(Core, OnePaintForManyInvalidationsAndNoneAfterValidation) {
  HWND w = top();
  driver.pump();
  std::vector<UINT> order;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h != w) return std::nullopt;
    if (m == WM_PAINT || m == WM_USER || m == WM_ERASEBKGND) order.push_back(m);
    if (m == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      EXPECT_EQ(ps.rcPaint.left, 10);
      EXPECT_EQ(ps.rcPaint.bottom, 40);
      EXPECT_TRUE(ps.fErase == FALSE) << "the class brush erased";
      EndPaint(h, &ps);
      return 0;
    }
    return std::nullopt;
  };
  RECT a{10, 10, 20, 20}, b{30, 30, 40, 40};
  InvalidateRect(w, &a, TRUE);
  InvalidateRect(w, &b, FALSE);
  InvalidateRect(w, &a, FALSE);
  PostMessageW(w, WM_USER, 0, 0);
  driver.pump();
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND}))
      << "painting comes after posted messages; BeginPaint erases";
  order.clear();
  driver.pump();
  EXPECT_TRUE(order.empty());
  // UpdateWindow paints at once, and only when something is invalid.
  UpdateWindow(w);
  EXPECT_TRUE(order.empty());
  InvalidateRect(w, &b, FALSE);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE);  // whole client, no erase, nothing painted yet
  EXPECT_TRUE(order.empty());
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == w && (m == WM_PAINT || m == WM_ERASEBKGND)) order.push_back(m);
    return std::nullopt;  // the default WM_PAINT validates
  };
  UpdateWindow(w);
  EXPECT_EQ(order, (std::vector<UINT>{WM_PAINT}));
}

TEST_F(Core, ChildrenAreClippedOnlyWithClipChildren) {
  for (bool clipChildren : {true, false}) {
    HWND main = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | (clipChildren ? WS_CLIPCHILDREN : 0));
    HWND panel = child(main, {20, 20, 60, 60});
    std::vector<HWND> painted;
    hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      painted.push_back(h);
      paintSolid(h, h == main ? red : blue);
      return 0;
    };
    driver.pump();
    painted.clear();
    InvalidateRect(main, nullptr, FALSE);
    driver.pump();
    EXPECT_EQ(pixelAt(driver, main, main, {5, 5}), rgbOf(red));
    EXPECT_EQ(pixelAt(driver, main, panel, {5, 5}), rgbOf(blue));
    if (clipChildren) {
      EXPECT_EQ(painted, std::vector<HWND>{main}) << "the child was not painted over";
    } else {
      EXPECT_EQ(painted, (std::vector<HWND>{main, panel})) << "the parent first, then the child it covered";
    }
    hook = nullptr;
    DestroyWindow(main);
  }
}

TEST_F(Core, OverlappingSiblingsClipWithClipSiblings) {
  HWND main = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND above = child(main, {10, 10, 50, 50}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 1);
  HWND below = child(main, {30, 30, 80, 80}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 2);
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT || h == main) return std::nullopt;
    paintSolid(h, h == above ? red : blue);
    return 0;
  };
  driver.pump();
  InvalidateRect(below, nullptr, FALSE);  // the lower one repaints last
  driver.pump();
  EXPECT_EQ(pixelAt(driver, main, main, {40, 40}), rgbOf(red)) << "the overlap belongs to the upper sibling";
  EXPECT_EQ(pixelAt(driver, main, main, {60, 60}), rgbOf(blue));
}

// A small window with a caption, a filled client area and text, as the screen would show it.
TEST_F(Core, SnapshotShowsFrameCaptionClientAndText) {
  HWND w = CreateWindowExW(0, probeClass.c_str(), u"Snapshot 確認", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 240,
                           120, nullptr, nullptr, nullptr, nullptr);
  HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, nullptr);
  const std::u16string text = u"終了しますか？ OK";
  hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h != w || m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT band{0, 0, 232, 40};
    HBRUSH yellow = CreateSolidBrush(RGB(255, 240, 120));
    FillRect(dc, &band, yellow);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 8, 50, text.c_str(), static_cast<int>(text.size()));
    EndPaint(h, &ps);
    DeleteObject(yellow);
    return 0;
  };
  driver.pump();
  const auto shot = driver.snapshot(w);
  ASSERT_EQ(shot.width, 240);
  ASSERT_EQ(shot.height, 120);
  if (const char* dir = std::getenv("QUORVEX_SNAPSHOT_DIR")) shot.writePpm(std::string(dir) + "/core-window.ppm");

  const uint32_t caption = rgbOf(GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(shot.at(60, 6), caption);
  EXPECT_EQ(shot.at(10, 30), rgbOf(RGB(255, 240, 120))) << "client band at client (6, 6)";
  EXPECT_EQ(shot.at(200, 100), rgbOf(GetSysColor(COLOR_BTNFACE))) << "erased with the class brush";
  // The caption and the client text are drawn as glyphs: dark or light pixels on their backgrounds.
  auto countUnlike = [&](RECT area, uint32_t background) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += shot.at(x, y) != background;
    return n;
  };
  EXPECT_GT(countUnlike({8, 6, 120, 22}, caption), 30) << "caption text";
  EXPECT_GT(countUnlike({12, 74, 140, 92}, rgbOf(GetSysColor(COLOR_BTNFACE))), 60) << "Japanese client text";
  // The close box sits at the right end of the caption, lighter than the caption.
  EXPECT_EQ(shot.at(240 - 4 - 2 - 8, 4 + 3), rgbOf(GetSysColor(COLOR_BTNFACE)));
  DeleteObject(font);
}

}  // namespace

namespace {
RECT updateOf(HWND h) {
  RECT r{};
  GetUpdateRect(h, &r, FALSE);
  return r;
}
bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

// A resize invalidates what the new size exposes in the window and what it left in the parent, and no
// update area outlives a shrink.
TEST_F(Core, ResizingInvalidatesOnlyWhatChanged) {
  HWND main = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND panel = child(main, {10, 10, 110, 60});
  driver.pump();
  MoveWindow(panel, 10, 10, 150, 50, TRUE);
  EXPECT_TRUE(sameRect(updateOf(panel), RECT{100, 0, 150, 50})) << "only the new strip";
  EXPECT_TRUE(sameRect(updateOf(main), RECT{})) << "the parent lost nothing";
  driver.pump();
  InvalidateRect(panel, nullptr, TRUE);
  MoveWindow(panel, 10, 10, 60, 50, TRUE);
  EXPECT_TRUE(sameRect(updateOf(panel), RECT{0, 0, 60, 50})) << "clipped to the smaller client";
  EXPECT_TRUE(sameRect(updateOf(main), RECT{70, 10, 160, 60})) << "what the panel left";
}

// CS_HREDRAW / CS_VREDRAW: a change of the client width / height repaints the whole window; any other
// size change gets only what it uncovers, as for a class without them.
TEST_F(Core, RedrawClassStylesRepaintWholeOnTheirSizeChange) {
  struct Case {
    UINT style;
    SIZE size;  // from 100 x 50
    RECT update;
  };
  const Case cases[] = {
      {CS_HREDRAW, {150, 50}, {0, 0, 150, 50}},
      {CS_HREDRAW, {100, 80}, {0, 50, 100, 80}},
      {CS_VREDRAW, {100, 80}, {0, 0, 100, 80}},
      {CS_VREDRAW, {150, 50}, {100, 0, 150, 50}},
      {CS_HREDRAW | CS_VREDRAW, {60, 40}, {0, 0, 60, 40}},
      {0, {60, 40}, {}},
  };
  HWND main = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::u16string name = u"Redraw" + std::u16string(1, static_cast<char16_t>(u'a' + n++));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = c.style;
    wc.lpfnWndProc = probeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name.c_str();
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND w = CreateWindowExW(0, name.c_str(), u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, main, nullptr, nullptr,
                             nullptr);
    driver.pump();
    MoveWindow(w, 10, 10, c.size.cx, c.size.cy, TRUE);
    EXPECT_TRUE(sameRect(updateOf(w), c.update));
    DestroyWindow(w);
  }
}

// Moving or hiding a top-level window invalidates what it uncovers in the window below, which then paints.
TEST_F(Core, UncoveredTopLevelPartIsRepainted) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "moved away");
    HWND lower = top(WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
    HWND upper = top(WS_POPUP | WS_VISIBLE, {150, 150, 250, 250});
    driver.pump();
    std::vector<RECT> painted;
    hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT || h != lower) return std::nullopt;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      painted.push_back(ps.rcPaint);
      EndPaint(h, &ps);
      return 0;
    };
    if (hide) ShowWindow(upper, SW_HIDE);
    else MoveWindow(upper, 200, 150, 100, 100, TRUE);
    const RECT expected = hide ? RECT{50, 50, 150, 150} : RECT{50, 50, 100, 150};
    EXPECT_TRUE(sameRect(updateOf(lower), expected));
    driver.pump();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(sameRect(painted[0], expected));
    hook = nullptr;
    DestroyWindow(upper);
    DestroyWindow(lower);
  }
}
