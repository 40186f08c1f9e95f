// Menus: the contents of a bar or a popup, addressed by never-reused HMENU handles.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

struct MenuItem {
  std::u16string text;
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  bool hasId = false;  // popup entries inserted without MIIM_ID never match a command search
  HMENU submenu = nullptr;
  ULONG_PTR data = 0;

  bool isSeparator() const { return (type & MFT_SEPARATOR) != 0; }
  bool isEnabled() const { return (state & MFS_GRAYED) == 0; }
};

class Menu {
 public:
  static HMENU create();
  // nullptr for a null, destroyed or foreign handle.
  static Menu* fromHandle(HMENU handle);
  // Destroys the menu and, with it, the popups it holds.
  static bool destroy(HMENU handle);

  bool insert(UINT item, bool byPosition, const MENUITEMINFOW& info);
  bool remove(UINT item, UINT flags);

  const std::vector<MenuItem>& items() const { return entries; }

  // The menu holding command `id` (this one or a popup below it) and the item's index there.
  struct Location {
    Menu* menu = nullptr;
    size_t index = 0;
  };
  Location findCommand(UINT id);
  bool contains(const Menu* other) const;

 private:
  std::vector<MenuItem> entries;
};

// Displayed text of an entry: the '&' mnemonic markers removed ("&&" stays one '&').
std::u16string menuLabel(const std::u16string& text);

}  // namespace platform
