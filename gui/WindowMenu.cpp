// The menu bar built from code: popups found by caption, items appended in the order of the calls.
#include "WindowMenu.h"

#include "ProgrammingError.h"
#include "TextConversion.h"

// The size field is set once here, because the same record is reused by every insertion that
// follows.
WindowMenu::WindowMenu() { itemInfo.cbSize = sizeof(MENUITEMINFOW); }

// Must run before any other call: every method that edits the menu returns −1 while menuBar is
// still null.
int WindowMenu::create() {
  menuBar = CreateMenu();
  return menuBar ? 0 : -1;
}

// An unknown caption is treated as a programming error, not as a return code.
HMENU WindowMenu::popupNamed(const std::string& caption) {
  const auto popup = popups.find(caption);
  if (popup == popups.end()) programmingError("no popup with this caption");
  return popup->second;
}

int WindowMenu::insertPopup(HMENU target, UINT fType, const std::string& caption, UINT position) {
  WString text = toUtf16(caption);
  const HMENU popup = CreateMenu();
  // The caption is recorded before the insertion, so a later addItem can find this popup by name.
  popups[caption] = popup;
  itemInfo.fMask = MIIM_SUBMENU | MIIM_TYPE;
  itemInfo.fType = fType;
  itemInfo.hSubMenu = popup;
  // The record points into the local UTF-16 buffer, which only has to live until InsertMenuItemW
  // returns.
  itemInfo.dwTypeData = text.data();
  InsertMenuItemW(target, position, FALSE, &itemInfo);
  return 0;
}

int WindowMenu::addPopup(UINT fType, const std::string& caption, UINT position) {
  if (!menuBar) return -1;
  // A caption that already exists anywhere in the menu returns 0 and inserts nothing, so captions
  // stay unique.
  if (popups.count(caption)) return 0;
  return insertPopup(menuBar, fType, caption, position);
}

int WindowMenu::addSubPopup(const std::string& parent, UINT fType, const std::string& caption, UINT position) {
  if (!menuBar) return -1;
  if (popups.count(caption)) return 0;
  return insertPopup(popupNamed(parent), fType, caption, position);
}

int WindowMenu::addItem(const std::string& popup, UINT fType, const std::string& text, UINT id) {
  if (!menuBar) return -1;
  const HMENU target = popupNamed(popup);
  WString converted = toUtf16(text);
  itemInfo.fMask = MIIM_ID | MIIM_TYPE;
  itemInfo.fType = fType;
  itemInfo.wID = id;
  itemInfo.dwTypeData = converted.data();
  // With FALSE, the second argument names an item by its identifier (here the new item's own id),
  // not by its position.
  InsertMenuItemW(target, id, FALSE, &itemInfo);
  return 0;
}

int WindowMenu::deleteBarItem(UINT id) {
  if (!menuBar) return -1;
  return DeleteMenu(menuBar, id, MF_BYCOMMAND) ? 0 : -1;
}

// An unknown popup caption ends in popupNamed's programming error before anything is deleted.
int WindowMenu::deleteItem(const std::string& popup, UINT id) {
  if (!menuBar) return -1;
  return DeleteMenu(popupNamed(popup), id, MF_BYCOMMAND) ? 0 : -1;
}

HMENU WindowMenu::getHandle() { return menuBar; }
