// The main window after a grow, a shrink and maximise/restore shows what a window made at that size shows.
#include "ViewerFixture.h"

namespace {

// The client area of a top-level window as the screen shows it.
std::vector<uint32_t> clientPixels(platform::testing::Driver& driver, HWND top) {
  // The snapshot covers the whole window; subtracting the outer rectangle's origin from the client
  // rectangle picks out the client area, taken row by row from the top.
  const platform::testing::Snapshot shot = driver.snapshot(top);
  const RECT outer = driver.windowRect(top);
  const RECT client = driver.clientRect(top);
  std::vector<uint32_t> out;
  for (int y = client.top - outer.top; y < client.bottom - outer.top; ++y)
    for (int x = client.left - outer.left; x < client.right - outer.left; ++x) out.push_back(shot.at(x, y));
  return out;
}

// Where two pictures of the same size first differ, as "x, y" of a `width`-wide picture; empty when equal.
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
  // A size mismatch is reported before any pixel. Index i becomes column i % width and row i /
  // width: with width 640, i = 1300 gives "20, 2".
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return std::to_string(i % width) + ", " + std::to_string(i / width);
  return "";
}

TEST_F(ViewerTest, ResizedMainWindowLooksLikeOneMadeAtThatSize) {
  const HWND first = window->getHwnd();
  const RECT start = driver.windowRect(first);
  const int startWidth = driver.clientRect(first).right - driver.clientRect(first).left;
  const std::vector<uint32_t> fresh = clientPixels(driver, first);

  // Maximising and then restoring must give back exactly the client area the window had when it
  // was made.
  SendMessageW(first, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  driver.pump();
  const RECT maximised = driver.windowRect(first);
  SendMessageW(first, WM_SYSCOMMAND, SC_RESTORE, 0);
  driver.pump();
  EXPECT_EQ(firstDifference(clientPixels(driver, first), fresh, startWidth), "") << "maximised, then restored";

  struct Case {
    const char* name;
    SIZE size;  // outer; 0 x 0: maximised
  };
  for (const Case& c : {Case{"grown", {900, 650}}, Case{"shrunk", {520, 400}}, Case{"maximised", {0, 0}}}) {
    SCOPED_TRACE(c.name);
    const HWND resized = window->getHwnd();
    if (c.size.cx == 0) {
      SendMessageW(resized, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else {
      MoveWindow(resized, start.left, start.top, c.size.cx, c.size.cy, TRUE);
    }
    driver.pump();
    const RECT outer = driver.windowRect(resized);
    const int width = driver.clientRect(resized).right - driver.clientRect(resized).left;
    const std::vector<uint32_t> after = clientPixels(driver, resized);
    // The old window is destroyed and its class unregistered before the new one is made, since
    // create registers the class again.
    DestroyWindow(resized);
    driver.pump();
    ASSERT_EQ(window->unregisterClass(), 0);

    // In the maximised case, the window is rebuilt at the outer size that was recorded at the
    // first maximise.
    const SIZE made = c.size.cx == 0 ? SIZE{maximised.right - maximised.left, maximised.bottom - maximised.top}
                                     : c.size;
    window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
    const UINT style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    ASSERT_EQ(window->create(style, outer.left, outer.top, made.cx, made.cy, nullptr, nullptr), 0);
    driver.pump();
    // The new window is made at the old window's outer position, and its pixels are compared using
    // the old window's client width.
    EXPECT_EQ(firstDifference(after, clientPixels(driver, window->getHwnd()), width), "");
  }
}

}  // namespace
