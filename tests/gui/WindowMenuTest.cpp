// The menu bar built from code: captions, order and unknown captions.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "WindowMenu.h"

namespace {
// Makes WindowMenu's popups map public. The map is keyed by caption, so a test can count the items
// of each popup with GetMenuItemCount.
class ProbeMenu : public WindowMenu {
 public:
  using WindowMenu::popups;
};
}  // namespace

class WindowMenuTest : public GuiTest {};
class WindowMenuDeathTest : public GuiTest {};

// Before create() every call returns -1 and popups stays empty. addItem fails before looking up
// its caption, so an unknown caption here does not stop the program.
TEST_F(WindowMenuTest, EverythingButTheHandleNeedsTheBar) {
  ProbeMenu menu;
  EXPECT_EQ(menu.getHandle(), nullptr);
  EXPECT_EQ(menu.addPopup(0, "File", 256), -1);
  EXPECT_EQ(menu.addSubPopup("File", 0, "Recent", 300), -1);
  EXPECT_EQ(menu.addItem("never added", 0, "New", 257), -1) << "no caption is looked up without a bar";
  EXPECT_EQ(menu.deleteBarItem(257), -1);
  EXPECT_EQ(menu.deleteItem("never added", 257), -1);
  EXPECT_TRUE(menu.popups.empty());
}

TEST_F(WindowMenuTest, BuildsTheViewersMenuByCaption) {
  ProbeMenu menu;
  ASSERT_EQ(menu.create(), 0);
  const HMENU bar = menu.getHandle();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(menu.addPopup(0, "File", 256), 0);
  for (auto [text, id] : {std::pair{"New", 257u}, {"Save", 258u}, {"Exit", 259u}})
    EXPECT_EQ(menu.addItem("File", 0, text, id), 0);
  EXPECT_EQ(menu.addPopup(0, "Help", 1024), 0);
  EXPECT_EQ(menu.addItem("Help", 0, "Version", 1025), 0);
  // The bar holds two popups, File with 3 items and Help with 1.
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(menu.popups.at("File")), 3);
  EXPECT_EQ(GetMenuItemCount(menu.popups.at("Help")), 1);

  // A caption names one popup in the whole menu, also when asked for under another parent.
  EXPECT_EQ(menu.addPopup(0, "File", 256), 0);
  // A caption that already exists returns 0 but adds nothing, even under another parent. The bar
  // keeps 2 entries and Help keeps 1.
  EXPECT_EQ(menu.addSubPopup("Help", 0, "File", 2000), 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(menu.popups.at("Help")), 1);
  // A new caption becomes a sub-popup of Help, raising Help to 2 items and popups to 3 captions.
  EXPECT_EQ(menu.addSubPopup("Help", 0, "Recent", 2000), 0);
  EXPECT_EQ(GetMenuItemCount(menu.popups.at("Help")), 2);
  EXPECT_EQ(menu.popups.size(), 3u);

  // An id absent from File gives -1. An id present removes one entry, leaving 2.
  EXPECT_EQ(menu.deleteItem("File", 999), -1);
  EXPECT_EQ(menu.deleteItem("File", 258), 0);
  EXPECT_EQ(GetMenuItemCount(menu.popups.at("File")), 2);
  // deleteBarItem finds 1025 inside Help's popup. The second call finds nothing and returns -1.
  EXPECT_EQ(menu.deleteBarItem(1025), 0) << "a command is found inside the bar's popups";
  EXPECT_EQ(menu.deleteBarItem(1025), -1);
}

// After create(), an unknown caption ends the process with output containing "programming error",
// so these checks are death tests.
TEST_F(WindowMenuDeathTest, UnknownCaptionStopsTheProgram) {
  WindowMenu menu;
  ASSERT_EQ(menu.create(), 0);
  EXPECT_DEATH(menu.addItem("Nowhere", 0, "New", 257), "programming error");
  EXPECT_DEATH(menu.addSubPopup("Nowhere", 0, "Sub", 1), "programming error");
}

// Items are appended in call order whatever their ids. File ends up New, Exit, Save, Open, with
// Save and Open sharing 258.
TEST_F(WindowMenuTest, BarShowsPopupsAndItemsInTheOrderOfTheCalls) {
  auto window = std::make_shared<Probe>("menu", uniqueClassName("MenuOwner"));
  ASSERT_EQ(window->create(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr), 0);
  WindowMenu menu;
  ASSERT_EQ(menu.create(), 0);
  menu.addPopup(0, "File", 256);
  menu.addItem("File", 0, "New", 257);
  menu.addItem("File", 0, "Exit", 259);
  menu.addItem("File", 0, "Save", 258);
  menu.addItem("File", 0, "Open", 258);  // before the entry that has its id
  menu.addPopup(0, "Help", 1024);
  menu.addItem("Help", 0, "Version", 1025);
  ASSERT_TRUE(SetMenu(window->getHwnd(), menu.getHandle()));
  std::vector<WPARAM> commands;
  window->handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return false;
  };
  // The keyboard walks the bar: the n-th entry of the first popup, then the entry of the second one.
  auto choose = [&](std::vector<UINT> keys) {
    for (UINT vk : keys) driver.then([this, vk] { driver.key(vk); });
    driver.key(VK_F10);
    driver.pump();
  };
  choose({VK_DOWN, VK_RETURN});
  choose({VK_DOWN, VK_DOWN, VK_RETURN});
  choose({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  choose({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  choose({VK_RIGHT, VK_DOWN, VK_RETURN});
  // The second Down reaches Exit (259) and the fourth reaches Open (258), which shows entries in
  // call order rather than id order.
  EXPECT_EQ(commands, (std::vector<WPARAM>{257, 259, 258, 258, 1025}));
}
