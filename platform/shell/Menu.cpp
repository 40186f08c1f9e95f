// Menus: items appended, changed and found, behind never-reused HMENU handles.
#include "shell/Menu.h"

#include <cstddef>
#include <map>
#include <memory>

namespace platform {
namespace {

// Menu handles live in a range of their own so a window or GDI handle is never taken for one.
constexpr uintptr_t handleBase = uintptr_t(0x4D454E55) << 16;

// Every menu is owned here and keyed by its handle's value. `next` only grows, so a destroyed
// menu's handle is never handed out again, and fromHandle returns nullptr for it afterwards.
struct Registry {
  std::map<uintptr_t, std::unique_ptr<Menu>> menus;
  uintptr_t next = 1;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

bool sizeAccepted(UINT size) {
  // Our own layout, the one before hbmpItem, and the 32-bit figures of both.
  return size == sizeof(MENUITEMINFOW) || size == offsetof(MENUITEMINFOW, hbmpItem) || size == 48 ||
         size == 44;
}

// Copies only the fields that fMask names. With MIIM_TYPE, text is taken only when the type is a
// plain string; MIIM_STRING takes text whatever the type. A null dwTypeData gives empty text, and
// a separator set through MIIM_TYPE always ends with no text.
void apply(MenuItem& item, const MENUITEMINFOW& info) {
  if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info.fType;
  bool takesText = (info.fMask & MIIM_STRING) ||
                   ((info.fMask & MIIM_TYPE) && (info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) == 0);
  if (takesText) item.text = info.dwTypeData ? std::u16string(info.dwTypeData) : std::u16string();
  if ((info.fMask & MIIM_TYPE) && (info.fType & MFT_SEPARATOR)) item.text.clear();
  if (info.fMask & MIIM_STATE) item.state = info.fState;
  if (info.fMask & MIIM_ID) {
    item.id = info.wID;
    item.hasId = true;
  }
  if (info.fMask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
}

}  // namespace

// Each call gives a new empty menu under handleBase plus the next counter value. Bars and popups
// are made the same way.
HMENU Menu::create() {
  Registry& r = registry();
  uintptr_t value = handleBase + r.next++;
  r.menus[value] = std::make_unique<Menu>();
  return reinterpret_cast<HMENU>(value);
}

Menu* Menu::fromHandle(HMENU handle) {
  auto& menus = registry().menus;
  auto found = menus.find(reinterpret_cast<uintptr_t>(handle));
  return found == menus.end() ? nullptr : found->second.get();
}

// Moves ownership out of the map and erases the entry before walking the items. The Menu stays
// alive while its popups are destroyed, and a handle met again further down is already gone, so
// that call returns false.
bool Menu::destroy(HMENU handle) {
  auto& menus = registry().menus;
  auto found = menus.find(reinterpret_cast<uintptr_t>(handle));
  if (found == menus.end()) return false;
  std::unique_ptr<Menu> menu = std::move(found->second);
  menus.erase(found);
  for (const MenuItem& item : menu->entries)
    if (item.submenu) destroy(item.submenu);
  return true;
}

// Searches every popup below, depth first. The recursion ends because insert refuses any item that
// would make a menu hold itself.
bool Menu::contains(const Menu* other) const {
  for (const MenuItem& item : entries) {
    const Menu* sub = fromHandle(item.submenu);
    if (sub && (sub == other || sub->contains(other))) return true;
  }
  return false;
}

// Depth first in item order: each item of this menu is checked before the popup it holds and
// before later items, so the first match wins. Items without MIIM_ID are skipped even when id is
// 0.
Menu::Location Menu::findCommand(UINT id) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].hasId && entries[i].id == id) return {this, i};
    if (Menu* sub = fromHandle(entries[i].submenu); sub && sub != this) {
      Location inner = sub->findCommand(id);
      if (inner.menu) return inner;
    }
  }
  return {};
}

// By position, an index at or past the end appends. By command, the new entry goes before the
// found item, in whichever menu holds it, possibly a popup below; an unknown command appends to
// this menu. A submenu handle that names no menu is dropped, but the item is still inserted.
bool Menu::insert(UINT item, bool byPosition, const MENUITEMINFOW& info) {
  if (!sizeAccepted(info.cbSize)) return false;
  MenuItem entry;
  apply(entry, info);
  if (entry.submenu) {
    // A popup cannot hold itself, directly or further down: the menu would have no end.
    Menu* sub = fromHandle(entry.submenu);
    if (!sub) entry.submenu = nullptr;
    else if (sub == this || sub->contains(this)) return false;
  }
  Menu* target = this;
  size_t at = entries.size();
  if (byPosition) {
    if (item < entries.size()) at = item;
  } else if (Location found = findCommand(item); found.menu) {
    target = found.menu;
    at = found.index;
  }
  target->entries.insert(target->entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return true;
}

// By position, only this menu's own items count; by command, the search reaches popups below. A
// removed item's popup is destroyed with it.
bool Menu::remove(UINT item, UINT flags) {
  Menu* target = this;
  size_t at = 0;
  if (flags & MF_BYPOSITION) {
    if (item >= entries.size()) return false;
    at = item;
  } else {
    Location found = findCommand(item);
    if (!found.menu) return false;
    target = found.menu;
    at = found.index;
  }
  HMENU submenu = target->entries[at].submenu;
  target->entries.erase(target->entries.begin() + static_cast<std::ptrdiff_t>(at));
  if (submenu) destroy(submenu);
  return true;
}

// Each '&' is dropped and the character after it is kept, so "&File" gives "File" and "A&&B" gives
// "A&B". A lone '&' at the end is dropped.
std::u16string menuLabel(const std::u16string& text) {
  std::u16string label;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    label += text[i];
  }
  return label;
}

}  // namespace platform

HMENU WINAPI CreateMenu() { return platform::Menu::create(); }
HMENU WINAPI CreatePopupMenu() { return platform::Menu::create(); }

BOOL WINAPI InsertMenuItemW(HMENU menu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW info) {
  platform::Menu* target = platform::Menu::fromHandle(menu);
  return target && info && target->insert(item, fByPosition != FALSE, *info);
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
  platform::Menu* target = platform::Menu::fromHandle(menu);
  return target && target->remove(position, flags);
}

BOOL WINAPI DestroyMenu(HMENU menu) { return platform::Menu::destroy(menu); }

int WINAPI GetMenuItemCount(HMENU menu) {
  platform::Menu* target = platform::Menu::fromHandle(menu);
  // Returns -1 for a handle that names no menu.
  return target ? static_cast<int>(target->items().size()) : -1;
}

BOOL WINAPI IsMenu(HMENU menu) { return platform::Menu::fromHandle(menu) != nullptr; }
