// Keys for a disabled window: the active window itself, when nothing inside it has the focus.
#include "CoreFixture.h"

using namespace coretest;

namespace {

// An owner disabled for its box is still active until the box takes the keyboard: keys and typed text
// meanwhile, Alt+F4 among them, must not reach it. The key state still follows the keyboard.
TEST_F(Core, KeysAndTextForADisabledActiveWindowAreDropped) {
  HWND main = top();
  HWND pane = child(main, {10, 10, 60, 60});
  SetFocus(pane);
  std::vector<UINT> seen;
  hook = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if ((h == main || h == pane) && ((m >= WM_KEYFIRST && m <= WM_KEYLAST) || m == WM_CLOSE)) seen.push_back(m);
    if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_CLOSE) seen.push_back(m);
    return std::nullopt;
  };
  EnableWindow(main, FALSE);
  ASSERT_EQ(GetActiveWindow(), main);
  ASSERT_EQ(GetFocus(), nullptr);

  driver.type("a");
  driver.type("é");  // text input, not a key press
  driver.keyDown(VK_MENU);
  driver.key(VK_F4);
  driver.keyDown(VK_SHIFT);
  driver.pump();
  EXPECT_EQ(seen, std::vector<UINT>{});
  EXPECT_TRUE(IsWindow(main)) << "Alt+F4 closed nothing";
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  driver.keyUp(VK_SHIFT);
  driver.keyUp(VK_MENU);
  driver.pump();

  // Enabled again, the same input reaches it: as system keys, since nothing has the focus.
  EnableWindow(main, TRUE);
  driver.type("a");
  driver.type("é");
  driver.pump();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_CHAR}));
}

}  // namespace
