// Menu contents: insertion by command, deletion, destruction, and what the reused record may carry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Menu.h"

namespace {

MENUITEMINFOW record() {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  return info;
}

BOOL addItem(MENUITEMINFOW& info, HMENU menu, const char16_t* text, UINT id) {
  std::u16string copy = text;  // the menu must keep its own copy
  info.fMask = MIIM_ID | MIIM_TYPE;
  info.fType = MFT_STRING;
  info.wID = id;
  info.dwTypeData = copy.data();
  return InsertMenuItemW(menu, id, FALSE, &info);
}

BOOL addPopup(MENUITEMINFOW& info, HMENU menu, HMENU popup, const char16_t* text, UINT position) {
  std::u16string copy = text;
  info.fMask = MIIM_SUBMENU | MIIM_TYPE;
  info.fType = MFT_STRING;
  info.hSubMenu = popup;
  info.dwTypeData = copy.data();
  return InsertMenuItemW(menu, position, FALSE, &info);
}

std::vector<std::u16string> texts(HMENU menu) {
  std::vector<std::u16string> result;
  for (const platform::MenuItem& item : platform::Menu::fromHandle(menu)->items()) result.push_back(item.text);
  return result;
}

TEST(Menu, buildsTheViewerMenuInCallOrderWithTheReusedRecord) {
  MENUITEMINFOW info = record();
  HMENU bar = CreateMenu();
  HMENU file = CreateMenu();
  HMENU help = CreateMenu();
  ASSERT_TRUE(bar && file && help);
  EXPECT_TRUE(addPopup(info, bar, file, u"File", 256));
  EXPECT_TRUE(addItem(info, file, u"New", 257));
  EXPECT_TRUE(addItem(info, file, u"Save", 258));
  EXPECT_TRUE(addItem(info, file, u"Exit", 259));
  // The record still holds hSubMenu = file from the popup insertion; MIIM_ID|MIIM_TYPE must ignore it.
  EXPECT_TRUE(addPopup(info, bar, help, u"Help", 1024));
  EXPECT_TRUE(addItem(info, help, u"Version", 1025));

  EXPECT_EQ(texts(bar), (std::vector<std::u16string>{u"File", u"Help"}));
  EXPECT_EQ(texts(file), (std::vector<std::u16string>{u"New", u"Save", u"Exit"}));
  const auto& items = platform::Menu::fromHandle(file)->items();
  EXPECT_EQ(items[1].id, 258u);
  EXPECT_EQ(items[1].submenu, nullptr);
  // Popup entries made without MIIM_ID carry the stale wID but no id.
  EXPECT_FALSE(platform::Menu::fromHandle(bar)->items()[1].hasId);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_TRUE(DestroyMenu(bar));
}

TEST(Menu, insertsBeforeAnExistingIdEvenInsideAPopup) {
  MENUITEMINFOW info = record();
  HMENU bar = CreateMenu();
  HMENU file = CreateMenu();
  addPopup(info, bar, file, u"File", 256);
  addItem(info, file, u"Save", 258);
  addItem(info, file, u"Other save", 258);
  EXPECT_EQ(texts(file), (std::vector<std::u16string>{u"Other save", u"Save"}));
  // Searched through the bar, the command is found in its popup and the new entry goes there.
  addItem(info, bar, u"Before save", 258);
  EXPECT_EQ(texts(bar), (std::vector<std::u16string>{u"File"}));
  EXPECT_EQ(texts(file).front(), u"Before save");
  DestroyMenu(bar);
}

TEST(Menu, deleteByCommandAndByPosition) {
  MENUITEMINFOW info = record();
  HMENU bar = CreateMenu();
  HMENU file = CreateMenu();
  addPopup(info, bar, file, u"File", 256);
  addItem(info, file, u"New", 257);
  addItem(info, file, u"Save", 258);

  EXPECT_FALSE(DeleteMenu(file, 999, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(bar, 256, MF_BYCOMMAND));  // a popup's position id is not an id
  EXPECT_TRUE(DeleteMenu(bar, 257, MF_BYCOMMAND));   // found inside the popup
  EXPECT_EQ(texts(file), (std::vector<std::u16string>{u"Save"}));
  EXPECT_FALSE(DeleteMenu(file, 1, MF_BYPOSITION));
  // Deleting a popup entry destroys the popup with it.
  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  DestroyMenu(bar);
}

TEST(Menu, badHandlesAndRecordsFailQuietly) {
  MENUITEMINFOW info = record();
  HMENU bar = CreateMenu();
  HMENU popup = CreateMenu();
  addPopup(info, bar, popup, u"File", 0);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(popup));  // went with its bar
  EXPECT_FALSE(DestroyMenu(bar));
  EXPECT_FALSE(addItem(info, bar, u"Stale", 1));
  EXPECT_FALSE(DeleteMenu(bar, 1, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_FALSE(InsertMenuItemW(nullptr, 0, FALSE, &info));
  EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(uintptr_t{0x10001})));

  HMENU menu = CreateMenu();
  EXPECT_NE(menu, bar);  // never reused
  EXPECT_FALSE(InsertMenuItemW(menu, 0, FALSE, nullptr));
  MENUITEMINFOW unsized = info;
  unsized.cbSize = 0;
  EXPECT_FALSE(InsertMenuItemW(menu, 0, FALSE, &unsized));
  MENUITEMINFOW quoted = info;
  quoted.cbSize = 48;  // the 32-bit size is accepted as a version marker
  quoted.fMask = MIIM_TYPE;
  quoted.dwTypeData = nullptr;
  EXPECT_TRUE(InsertMenuItemW(menu, 0, FALSE, &quoted));
  // A menu cannot be put inside itself.
  EXPECT_FALSE(addPopup(info, menu, menu, u"Loop", 0));
  DestroyMenu(menu);
}

TEST(Menu, labelsDropMnemonicMarkers) {
  EXPECT_EQ(platform::menuLabel(u"&File"), u"File");
  EXPECT_EQ(platform::menuLabel(u"Save && quit"), u"Save & quit");
  EXPECT_EQ(platform::menuLabel(u"End&"), u"End");
}

}  // namespace
