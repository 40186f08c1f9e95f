// The menu bar as the user meets it: popups opened by mouse and keyboard, commands sent, dismissal.
#include "ShellFixture.h"

#include "shell/MenuTracker.h"

#include <string>
#include <vector>

using platform::testing::chooseMenuItem;
using platform::testing::clickMenuBar;
using platform::testing::clickMenuItem;
using platform::testing::openMenus;

namespace {

class MenuBarTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = makeWindow(50, 50, 500, 400);
    HMENU bar = CreateMenu();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    auto popup = [&](const char16_t* text, UINT position) {
      HMENU menu = CreateMenu();
      std::u16string copy = text;
      info.fMask = MIIM_SUBMENU | MIIM_TYPE;
      info.hSubMenu = menu;
      info.dwTypeData = copy.data();
      InsertMenuItemW(bar, position, FALSE, &info);
      return menu;
    };
    auto item = [&](HMENU menu, const char16_t* text, UINT id) {
      std::u16string copy = text;
      info.fMask = MIIM_ID | MIIM_TYPE;
      info.wID = id;
      info.dwTypeData = copy.data();
      InsertMenuItemW(menu, id, FALSE, &info);
    };
    HMENU file = popup(u"File", 256);
    item(file, u"New", 257);
    item(file, u"Save", 258);
    item(file, u"Exit", 259);
    HMENU help = popup(u"Help", 1024);
    item(help, u"Version", 1025);
    SetMenu(window, bar);
    driver.pump();
  }

  // Runs the program's loop until the steps are done and the window is closed.
  void runUntilClosed() {
    driver.then([&] {
      DestroyWindow(window);
      PostQuitMessage(0);
    });
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  std::vector<WPARAM> commands() const { return shelltest::recorded().commands; }

  HWND window = nullptr;
};

TEST_F(MenuBarTest, choosingAnItemSendsItsIdOnce) {
  driver.then([&] { chooseMenuItem(driver, window, "File", "Save"); });
  driver.then([&] { EXPECT_TRUE(openMenus().empty()); });
  driver.then([&] { chooseMenuItem(driver, window, "Help", "Version"); });
  runUntilClosed();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(258, 0), MAKEWPARAM(1025, 0)}));
}

TEST_F(MenuBarTest, popupShowsItsItemsAndFollowsThePointerAlongTheBar) {
  std::vector<std::vector<std::string>> seen;
  driver.then([&] { ASSERT_TRUE(clickMenuBar(driver, window, "File")); });
  driver.then([&] {
    seen = openMenus();
    std::vector<RECT> bar = platform::MenuTracker::barItemRects(window);
    driver.moveTo({(bar[1].left + bar[1].right) / 2, (bar[1].top + bar[1].bottom) / 2});
  });
  driver.then([&] {
    seen.push_back(openMenus().at(0));
    ASSERT_TRUE(clickMenuItem(driver, "Version"));
  });
  runUntilClosed();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"New", "Save", "Exit"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Version"}));
  EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(1025, 0)}));
}

TEST_F(MenuBarTest, escapeAClickElsewhereOrASecondClickCloseWithoutCommand) {
  for (int way = 0; way < 3; ++way) {
    driver.then([&] { clickMenuBar(driver, window, "File"); });
    driver.then([&, way] {
      ASSERT_EQ(openMenus().size(), 1u);
      if (way == 0) {
        driver.key(VK_ESCAPE);
        driver.key(VK_ESCAPE);
      }
      if (way == 1) driver.click(window, POINT{400, 300});
      if (way == 2) clickMenuBar(driver, window, "File");
    });
    driver.then([&] { EXPECT_TRUE(openMenus().empty()); });
  }
  // The first Escape only closes the popup: the bar entry stays selected, so Down opens it again; the
  // second leaves the menu, and Down then opens nothing.
  driver.then([&] { clickMenuBar(driver, window, "File"); });
  driver.then([&] { driver.key(VK_ESCAPE); });
  driver.then([&] { driver.key(VK_DOWN); });
  driver.then([&] {
    ASSERT_EQ(openMenus().size(), 1u);
    EXPECT_EQ(openMenus().at(0).at(0), "New");
    driver.key(VK_ESCAPE);
    driver.key(VK_ESCAPE);
    driver.key(VK_DOWN);
  });
  driver.then([&] { EXPECT_TRUE(openMenus().empty()); });
  runUntilClosed();
  EXPECT_TRUE(commands().empty());
}

// The menu ends when another program takes the keyboard, without a command, and works as before on coming back.
TEST_F(MenuBarTest, switchingToAnotherProgramClosesTheMenu) {
  driver.then([&] { clickMenuBar(driver, window, "File"); });
  driver.then([&] {
    ASSERT_EQ(openMenus().size(), 1u);
    driver.switchAway();
  });
  driver.then([&] {
    EXPECT_TRUE(openMenus().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    driver.switchBackTo(window);
    driver.key(VK_F10);
    driver.key(VK_DOWN);
  });
  driver.then([&] {
    EXPECT_EQ(openMenus().size(), 1u);
    driver.key(VK_ESCAPE);
    driver.key(VK_ESCAPE);
  });
  runUntilClosed();
  EXPECT_TRUE(commands().empty());
}

TEST_F(MenuBarTest, keyboardOpensMovesAndChooses) {
  // F10 selects the bar; Down opens File on New; Down to Save; Enter chooses it.
  driver.then([&] { driver.key(VK_F10); });
  driver.then([&] { driver.key(VK_DOWN); });
  driver.then([&] {
    EXPECT_EQ(openMenus().size(), 1u);
    driver.key(VK_DOWN);
    driver.key(VK_RETURN);
  });
  // Alt alone, Right to Help, Down opens it, Enter chooses Version.
  driver.then([&] { driver.key(VK_MENU); });
  driver.then([&] {
    driver.key(VK_RIGHT);
    driver.key(VK_DOWN);
  });
  driver.then([&] {
    EXPECT_EQ(openMenus().at(0), (std::vector<std::string>{"Version"}));
    driver.key(VK_RETURN);
  });
  // Escape in the bar ends the menu.
  driver.then([&] { driver.key(VK_F10); });
  driver.then([&] { driver.key(VK_ESCAPE); });
  driver.then([&] { EXPECT_TRUE(openMenus().empty()); });
  runUntilClosed();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(258, 0), MAKEWPARAM(1025, 0)}));
}

TEST_F(MenuBarTest, destroyingTheWindowInsideTheMenuEndsIt) {
  driver.then([&] { clickMenuBar(driver, window, "File"); });
  driver.then([&] { DestroyWindow(window); });  // inside the menu's loop, which must notice and end
  MSG msg;
  while (IsWindow(window) && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(openMenus().empty());
}

}  // namespace
