// The test as the user of menus, message boxes and file dialogs, through real input.
#include "testing/ShellDriver.h"

#include "shell/FileDialog.h"
#include "shell/FileList.h"
#include "shell/FolderView.h"
#include "shell/Menu.h"
#include "shell/MenuTracker.h"
#include "shell/MessageBox.h"
#include "base/Text.h"

namespace platform::testing {
namespace {

// Integer midpoint of a rect, used as the place a user would click.
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The first item whose label (through menuLabel, as UTF-8) equals the text. -1 for an unknown menu
// or no match.
int indexOf(HMENU menu, std::string_view text) {
  Menu* m = Menu::fromHandle(menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->items().size(); ++i)
    if (platform::toUtf8(menuLabel(m->items()[i].text)) == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

HWND openMessageBox() { return MessageBox::current(); }

std::string messageBoxText(HWND box) { return platform::toUtf8(MessageBox::textOf(box)); }

// False when the open box has no control with that id, so the test can tell a missing button from
// a click.
bool pressMessageBoxButton(Driver& driver, int id) {
  HWND button = GetDlgItem(openMessageBox(), id);
  if (!button) return false;
  driver.click(button);
  return true;
}

HWND openFileDialog() { return FileDialog::current(); }

std::string fileDialogFolder() { return platform::toUtf8(FileDialog::shownFolder()); }

// Reads at most 255 characters of the file-type control's text. Empty when the dialog has no such
// control.
std::string fileDialogType() {
  HWND type = GetDlgItem(openFileDialog(), FileDialog::typeId);
  if (!type) return {};
  std::u16string text(256, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(type, text.data(), 256)));
  return platform::toUtf8(text);
}

// Folders get a trailing '/' so a test can tell them from files with the same name.
std::vector<std::string> fileDialogEntries() {
  std::vector<std::string> names;
  for (const FolderEntry& entry : FileDialog::shownEntries())
    names.push_back(platform::toUtf8(entry.name) + (entry.isFolder ? "/" : ""));
  return names;
}

void fillFileDialog(Driver& driver, std::string_view name) {
  HWND field = GetDlgItem(openFileDialog(), FileDialog::nameId);
  // As a user would: click into the field, select all of it from the keyboard, type over it.
  driver.click(field);
  driver.key(VK_HOME);
  driver.keyDown(VK_SHIFT);
  driver.key(VK_END);
  driver.keyUp(VK_SHIFT);
  driver.type(name);
}

void confirmFileDialog(Driver& driver) { driver.click(GetDlgItem(openFileDialog(), IDOK)); }
void cancelFileDialog(Driver& driver) { driver.click(GetDlgItem(openFileDialog(), IDCANCEL)); }

// Two clicks at the same point make the double click that opens an entry. The entry is found by
// its index among the shown entries, at x = 20 inside the list.
bool openFileDialogEntry(Driver& driver, std::string_view name) {
  const std::vector<FolderEntry>& entries = FileDialog::shownEntries();
  HWND list = GetDlgItem(openFileDialog(), FileDialog::listId);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (platform::toUtf8(entries[i].name) != name) continue;
    // Scrolling is not needed for the short listings of tests; rows start below the list's 1-pixel frame.
    POINT row{20, 1 + static_cast<int>(i) * FileList::rowHeight + FileList::rowHeight / 2};
    driver.click(list, row);
    driver.click(list, row);
    return true;
  }
  return false;
}

// False when the bar has no item with that text or the menu tracker gives no rect for it.
bool clickMenuBar(Driver& driver, HWND window, std::string_view barText) {
  int index = indexOf(GetMenu(window), barText);
  std::vector<RECT> rects = MenuTracker::barItemRects(window);
  if (index < 0 || static_cast<size_t>(index) >= rects.size()) return false;
  driver.click(centre(rects[static_cast<size_t>(index)]));
  return true;
}

// Looks only in the innermost popup, the last one open.
bool clickMenuItem(Driver& driver, std::string_view itemText) {
  std::vector<HWND> popups = MenuTracker::openPopups();
  if (popups.empty()) return false;
  int index = indexOf(MenuTracker::popupMenu(popups.back()), itemText);
  if (index < 0) return false;
  driver.click(centre(MenuTracker::popupItemRect(popups.back(), index)));
  return true;
}

void chooseMenuItem(Driver& driver, HWND window, std::string_view barText, std::string_view itemText) {
  Menu* bar = Menu::fromHandle(GetMenu(window));
  int barIndex = indexOf(GetMenu(window), barText);
  std::vector<RECT> rects = MenuTracker::barItemRects(window);
  // Gives up without a click when the window has no menu bar or the bar item is not found. An
  // unknown item text still clicks the bar item but no item.
  if (!bar || barIndex < 0 || static_cast<size_t>(barIndex) >= rects.size()) return;
  const RECT& entry = rects[static_cast<size_t>(barIndex)];
  HMENU popup = bar->items()[static_cast<size_t>(barIndex)].submenu;
  int item = indexOf(popup, itemText);
  // Both clicks are queued now: the popup opens where the menu puts it, so its item's place is known.
  driver.click(centre(entry));
  // The popup's frame is computed from the bar item's bottom-left corner, where the click opens
  // it, before it is actually open.
  RECT frame = MenuTracker::popupFrame(window, popup, {entry.left, entry.bottom});
  if (item >= 0) driver.click(centre(MenuTracker::itemRectIn(popup, frame, item)));
}

// One list of labels per open popup, in the tracker's order. A popup whose menu cannot be found
// contributes an empty list.
std::vector<std::vector<std::string>> openMenus() {
  std::vector<std::vector<std::string>> menus;
  for (HWND popup : MenuTracker::openPopups()) {
    std::vector<std::string> texts;
    if (Menu* menu = Menu::fromHandle(MenuTracker::popupMenu(popup)))
      for (const MenuItem& item : menu->items()) texts.push_back(platform::toUtf8(menuLabel(item.text)));
    menus.push_back(texts);
  }
  return menus;
}

// Only the innermost popup is read. Separators are left out even though they take no input.
std::vector<std::string> greyedMenuItems() {
  std::vector<std::string> texts;
  std::vector<HWND> popups = MenuTracker::openPopups();
  if (Menu* menu = popups.empty() ? nullptr : Menu::fromHandle(MenuTracker::popupMenu(popups.back())))
    for (const MenuItem& item : menu->items())
      if (!item.isSeparator() && !item.isEnabled()) texts.push_back(platform::toUtf8(menuLabel(item.text)));
  return texts;
}

}  // namespace platform::testing
