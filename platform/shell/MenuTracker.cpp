// The menu bar and its popups: drawing, tracking by mouse and keys, the chosen command.
#include "shell/MenuTracker.h"

#include <algorithm>

#include "core/ClassRegistry.h"
#include "core/DefWindowProc.h"
#include "shell/Menu.h"
#include "shell/ModalLoop.h"

namespace platform {
namespace {

constexpr int barItemPadding = 8;   // each side of a bar entry's label
constexpr int popupBorder = 2;
constexpr int popupTextLeft = 20;   // room for a check mark
constexpr int popupTextRight = 24;  // room for a submenu arrow
// A popup's width is at least this, otherwise its widest label plus popupTextLeft, popupTextRight
// and both borders.
constexpr int popupMinWidth = 100;

// The one session in progress. track and trackContextMenu refuse to start while it is set, and the
// static queries and popupProc read it.
MenuTracker* active = nullptr;

const std::vector<MenuItem>* itemsOf(HMENU handle) {
  Menu* menu = Menu::fromHandle(handle);
  return menu ? &menu->items() : nullptr;
}

// Measures the label with its '&' markers removed, in whatever font the DC holds; callers select
// dialogFont first so measuring matches drawing.
int labelWidth(HDC dc, const std::u16string& text) {
  std::u16string label = menuLabel(text);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
  return size.cx;
}

int heightOf(const MenuItem& item) {
  return item.isSeparator() ? MenuTracker::separatorHeight : MenuTracker::itemHeight;
}

// Widths of the bar's entries; the same for painting and hit-testing.
std::vector<int> barWidths(HWND window, HDC dc) {
  std::vector<int> widths;
  const std::vector<MenuItem>* items = itemsOf(GetMenu(window));
  if (!items) return widths;
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  for (const MenuItem& item : *items) widths.push_back(labelWidth(dc, item.text) + 2 * barItemPadding);
  SelectObject(dc, oldFont);
  return widths;
}

void drawLabel(HDC dc, const std::u16string& text, RECT area, UINT format) {
  std::u16string label = menuLabel(text);
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &area, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The key is the character after the first '&' that is not part of a "&&" pair: "Save && E&xit"
// skips the pair at index 5 and takes 'x'. Without such a marker, the first label character is the
// key. Only ASCII A–Z are folded to lower case.
bool mnemonicMatches(const std::u16string& text, char16_t typed) {
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
  size_t amp = text.find(u'&');
  while (amp != std::u16string::npos && amp + 1 < text.size() && text[amp + 1] == u'&') amp = text.find(u'&', amp + 2);
  if (amp != std::u16string::npos && amp + 1 < text.size()) return lower(text[amp + 1]) == lower(typed);
  std::u16string label = menuLabel(text);
  return !label.empty() && lower(label.front()) == lower(typed);
}

// Half-open: a point on the right or bottom edge is outside, so neighbouring entries never both
// claim it.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// Entries are laid left to right from the client origin, in a band menuBarHeight tall directly
// above the client area. Widths are measured with the window DC and the same font paintBar uses.
std::vector<RECT> MenuTracker::barItemRects(HWND window) {
  std::vector<RECT> rects;
  if (!GetMenu(window)) return rects;
  HDC dc = GetWindowDC(window);
  std::vector<int> widths = barWidths(window, dc);
  ReleaseDC(window, dc);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  int x = origin.x;
  for (int width : widths) {
    rects.push_back({x, origin.y - menuBarHeight, x + width, origin.y});
    x += width;
  }
  return rects;
}

// Highlights an entry only while the active session belongs to this window. Each entry is clipped
// at bar.right.
void MenuTracker::paintBar(HWND window, HDC dc, const RECT& bar) {
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  const std::vector<MenuItem>* items = itemsOf(GetMenu(window));
  if (!items) return;
  std::vector<int> widths = barWidths(window, dc);
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  SetBkMode(dc, TRANSPARENT);
  int hot = active && active->owner == window ? active->barHot : -1;
  int x = bar.left;
  for (size_t i = 0; i < items->size() && i < widths.size(); ++i) {
    RECT area{x, bar.top, std::min<LONG>(x + widths[i], bar.right), bar.bottom};
    bool isHot = static_cast<int>(i) == hot;
    if (isHot) FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
    const MenuItem& item = (*items)[i];
    SetTextColor(dc, GetSysColor(!item.isEnabled() ? COLOR_GRAYTEXT : isHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    drawLabel(dc, item.text, area, DT_CENTER);
    x += widths[i];
  }
  SelectObject(dc, oldFont);
}

// Bar rectangles are computed once, for the whole session. run ends the session if the window's
// bar is replaced or destroyed.
MenuTracker::MenuTracker(HWND owner, HMENU bar)
    : owner(owner), bar(bar), barRects(bar ? barItemRects(owner) : std::vector<RECT>()) {}

// Blocks in run until the session ends. The tracker lives on this stack frame, and run clears
// `active` before it returns.
void MenuTracker::track(HWND window, const POINT* screenPoint) {
  if (active || !IsWindow(window) || !itemsOf(GetMenu(window))) return;
  MenuTracker tracker(window, GetMenu(window));
  tracker.run(screenPoint);
}

// Only sets the flag the loop checks before each message, then wakes the loop so it gets to look.
void MenuTracker::end() {
  if (!active) return;
  active->finished = true;
  wakeModalLoop();
}

std::vector<HWND> MenuTracker::openPopups() {
  std::vector<HWND> popups;
  if (active)
    for (const Level& level : active->levels) popups.push_back(level.window);
  return popups;
}

HMENU MenuTracker::popupMenu(HWND popup) {
  if (active)
    for (const Level& level : active->levels)
      if (level.window == popup) return level.menu;
  return nullptr;
}

RECT MenuTracker::popupItemRect(HWND popup, int index) {
  RECT frame{};
  if (!GetWindowRect(popup, &frame)) return {};
  return itemRectIn(popupMenu(popup), frame, index);
}

// Capturing the mouse to the owner brings presses outside every menu window here, where they
// dismiss the menu. A starting press off the bar ends the session at once. A keyboard start marks
// the first bar entry hot without opening it.
void MenuTracker::run(const POINT* screenPoint) {
  active = this;
  SetCapture(owner);
  if (screenPoint) {
    int index = barItemAt(*screenPoint);
    if (index < 0) finished = true;
    else onMouse(WM_LBUTTONDOWN, *screenPoint);
  } else if (bar) {
    setBarHot(0);
  }
  bool quit = false;
  int quitCode = 0;
  MSG msg{};
  while (!finished && IsWindow(owner)) {
    // 0 means WM_QUIT. The loop ends and the quit is posted again after cleanup, so the outer loop
    // sees it too; -1 ends the loop without reposting.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!IsWindow(owner) || (bar && (GetMenu(owner) != bar || !itemsOf(bar)))) break;
    UINT message = msg.message;
    // The non-client mouse messages are in the same order as the client ones, so WM_NCLBUTTONDOWN
    // − WM_NCMOUSEMOVE + WM_MOUSEMOVE is WM_LBUTTONDOWN.
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP) {
      // Non-client mouse messages carry screen coordinates.
      onMouse(message - WM_NCMOUSEMOVE + WM_MOUSEMOVE,
              {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))});
    } else if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
      // The short casts keep negative coordinates, such as points left of or above a window,
      // negative.
      POINT screen{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      ClientToScreen(msg.hwnd, &screen);
      onMouse(message, screen);
    } else if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
      onKey(static_cast<UINT>(msg.wParam));
    } else if (message == WM_CHAR || message == WM_SYSCHAR) {
      onChar(static_cast<char16_t>(msg.wParam));
    } else if (message != WM_KEYUP && message != WM_SYSKEYUP && message != WM_MOUSEWHEEL) {
      DispatchMessageW(&msg);
    }
  }
  // Popups go before `active` is cleared. closeFrom removes each level before destroying its
  // window, so popupProc does not treat the destruction as an outside end.
  closeFrom(0);
  if (GetCapture() == owner) ReleaseCapture();
  active = nullptr;
  barHot = -1;
  if (bar && IsWindow(owner)) DrawMenuBar(owner);
  // Only bar sessions post WM_COMMAND; trackContextMenu returns the id instead. The post comes
  // after the session is torn down.
  if (bar && hasChoice && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosenId, 0), 0);
  if (quit) PostQuitMessage(quitCode);
}

int MenuTracker::barItemAt(POINT screen) const {
  for (size_t i = 0; i < barRects.size(); ++i)
    if (contains(barRects[i], screen)) return static_cast<int>(i);
  return -1;
}

// Searches innermost first, so where nested popups overlap, the later one wins. Over a popup's
// border, item stays −1; item is left untouched when no popup is hit.
size_t MenuTracker::popupAt(POINT screen, int* item) const {
  for (size_t level = levels.size(); level-- > 0;) {
    RECT frame;
    if (!GetWindowRect(levels[level].window, &frame) || !contains(frame, screen)) continue;
    *item = -1;
    const std::vector<MenuItem>* items = itemsOf(levels[level].menu);
    for (size_t i = 0; items && i < items->size(); ++i)
      if (contains(popupItemRect(levels[level].window, static_cast<int>(i)), screen)) *item = static_cast<int>(i);
    return level;
  }
  return levels.size();
}

void MenuTracker::setBarHot(int index) {
  barHot = index;
  DrawMenuBar(owner);
}

// Repaints only when the hot item actually changes, since mouse moves arrive constantly.
void MenuTracker::setHot(size_t level, int item) {
  if (levels[level].hot == item) return;
  levels[level].hot = item;
  InvalidateRect(levels[level].window, nullptr, TRUE);
}

void MenuTracker::closeFrom(size_t level) {
  while (levels.size() > level) {
    HWND popup = levels.back().window;
    levels.pop_back();
    DestroyWindow(popup);
  }
}

namespace {

// A popup for `menu` with its top-left at `at`, kept on the screen.
HWND createPopup(HWND owner, HMENU menu, POINT at) {
  // With SW_SHOWNOACTIVATE here and MA_NOACTIVATE in popupProc, the owner stays the active window
  // while popups come and go.
  RECT frame = MenuTracker::popupFrame(owner, menu, at);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MenuTracker::popupClassName, u"", WS_POPUP,
                               frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, owner,
                               nullptr, nullptr, nullptr);
  if (popup) ShowWindow(popup, SW_SHOWNOACTIVATE);
  return popup;
}

}  // namespace

// Builds a temporary popup menu: an item with id 0 becomes a separator and the others become
// strings, enabled or grayed. The menu is destroyed before returning, whether or not the popup
// could be created.
UINT MenuTracker::trackContextMenu(HWND window, POINT at, std::span<const ContextMenuItem> items) {
  if (active || !IsWindow(window)) return 0;
  HMENU menu = CreatePopupMenu();
  for (const ContextMenuItem& item : items) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE | MIIM_ID | MIIM_STATE;
    info.fType = item.id ? MFT_STRING : MFT_SEPARATOR;
    info.fState = item.enabled ? MFS_ENABLED : MFS_GRAYED;
    info.wID = item.id;
    info.dwTypeData = const_cast<LPWSTR>(item.text);
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
  }
  UINT chosen = 0;
  // Owned by the control's top-level window, as a menu of the bar is.
  if (HWND popup = createPopup(GetAncestor(window, GA_ROOT), menu, at)) {
    // With a null bar, the tracker has no bar rectangles, Left and Right never move along a bar,
    // and Escape ends the session.
    MenuTracker tracker(window, nullptr);
    tracker.levels.push_back({menu, popup, -1});
    tracker.run(nullptr);
    if (tracker.hasChoice) chosen = tracker.chosenId;
  }
  DestroyMenu(menu);
  return chosen;
}

// Example: labels of 30 and 60 px plus one separator give width max(100, 60+20+24+4) = 108 and
// height 4+20+20+8 = 52. The frame is then shifted left or up to stay on the screen, and never
// past 0.
RECT MenuTracker::popupFrame(HWND owner, HMENU menu, POINT at) {
  const std::vector<MenuItem>* items = itemsOf(menu);
  HDC dc = GetWindowDC(owner);
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  int width = popupMinWidth;
  int height = 2 * popupBorder;
  for (size_t i = 0; items && i < items->size(); ++i) {
    width = std::max(width, labelWidth(dc, (*items)[i].text) + popupTextLeft + popupTextRight + 2 * popupBorder);
    height += heightOf((*items)[i]);
  }
  SelectObject(dc, oldFont);
  ReleaseDC(owner, dc);
  int x = std::max(0, std::min<int>(at.x, GetSystemMetrics(SM_CXSCREEN) - width));
  int y = std::max(0, std::min<int>(at.y, GetSystemMetrics(SM_CYSCREEN) - height));
  return {x, y, x + width, y + height};
}

// Sums the heights of earlier items: for [string, separator, string], index 2 spans frame.top+30
// to frame.top+50. An out-of-range index or unknown menu gives an empty rectangle.
RECT MenuTracker::itemRectIn(HMENU menu, const RECT& frame, int index) {
  const std::vector<MenuItem>* items = itemsOf(menu);
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return {};
  int y = frame.top + popupBorder;
  for (int i = 0; i < index; ++i) y += heightOf((*items)[static_cast<size_t>(i)]);
  return {frame.left + popupBorder, y, frame.right - popupBorder, y + heightOf((*items)[static_cast<size_t>(index)])};
}

// Always closes every popup and marks the entry hot, even when nothing opens, as for a disabled
// entry or one without a popup. WM_INITMENUPOPUP is sent before popupFrame reads the items, so
// changes the owner makes there affect the size.
void MenuTracker::openBarItem(int index, bool selectFirst) {
  closeFrom(0);
  setBarHot(index);
  const std::vector<MenuItem>* items = itemsOf(bar);
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return;
  const MenuItem& item = (*items)[static_cast<size_t>(index)];
  if (!item.isEnabled() || !itemsOf(item.submenu)) return;
  HMENU submenu = item.submenu;
  SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), MAKELPARAM(index, FALSE));
  const RECT& under = barRects[static_cast<size_t>(index)];
  levels.push_back({submenu, nullptr, -1});
  levels.back().window = createPopup(owner, submenu, {under.left, under.bottom});
  if (!levels.back().window) levels.pop_back();
  else if (selectFirst) moveHot(levels.size() - 1, +1);
}

// Opens below the innermost level, so callers close deeper levels first. The popup starts at the
// item's right edge, raised by the border so its first item lines up with the item that opened it.
void MenuTracker::openSubmenu(int item, bool selectFirst) {
  size_t level = levels.size() - 1;
  const std::vector<MenuItem>* items = itemsOf(levels[level].menu);
  if (!items || item < 0 || static_cast<size_t>(item) >= items->size()) return;
  HMENU submenu = (*items)[static_cast<size_t>(item)].submenu;
  if (!itemsOf(submenu) || !(*items)[static_cast<size_t>(item)].isEnabled()) return;
  SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), MAKELPARAM(item, FALSE));
  RECT beside = popupItemRect(levels[level].window, item);
  levels.push_back({submenu, nullptr, -1});
  levels.back().window = createPopup(owner, submenu, {beside.right, beside.top - popupBorder});
  if (!levels.back().window) levels.pop_back();
  else if (selectFirst) moveHot(levels.size() - 1, +1);
}

// A bar entry with a popup opens it, selecting its first item when chosen from the keyboard. A
// command directly on the bar ends the session, unless it is disabled or has no id.
void MenuTracker::activateBarItem(int index, bool byKeyboard) {
  const std::vector<MenuItem>* items = itemsOf(bar);
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return;
  const MenuItem& entry = (*items)[static_cast<size_t>(index)];
  if (entry.submenu) {
    openBarItem(index, byKeyboard);
    return;
  }
  // A command straight on the bar.
  if (!entry.isEnabled() || !entry.hasId) return;
  chosenId = entry.id;
  hasChoice = true;
  finished = true;
}

// Separators and disabled items are ignored. A submenu item closes deeper levels first, because
// openSubmenu opens below the innermost level, then opens with its first item selected.
void MenuTracker::choose(size_t level, int item) {
  const std::vector<MenuItem>* items = itemsOf(levels[level].menu);
  if (!items || item < 0 || static_cast<size_t>(item) >= items->size()) return;
  const MenuItem& entry = (*items)[static_cast<size_t>(item)];
  if (entry.isSeparator() || !entry.isEnabled()) return;
  if (entry.submenu) {
    closeFrom(level + 1);
    openSubmenu(item, true);
    return;
  }
  chosenId = entry.id;
  hasChoice = true;
  finished = true;
}

// Wraps and skips separators, trying at most every item once; a menu of only separators keeps its
// hot item. Example: 4 items, hot 3, +1 gives 0; with no hot item, −1 gives 3.
void MenuTracker::moveHot(size_t level, int direction) {
  const std::vector<MenuItem>* items = itemsOf(levels[level].menu);
  int count = items ? static_cast<int>(items->size()) : 0;
  int index = levels[level].hot;
  for (int step = 0; step < count; ++step) {
    index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
    if (!(*items)[static_cast<size_t>(index)].isSeparator()) {
      setHot(level, index);
      return;
    }
  }
}

// With no hot entry, the move counts from entry 0. With 3 entries and barHot 2, +1 wraps to 0.
// While a popup is open, the new entry's popup opens too.
void MenuTracker::moveBar(int direction) {
  int count = static_cast<int>(barRects.size());
  if (count == 0) return;
  int index = (std::max(barHot, 0) + direction + count) % count;
  if (levels.empty()) setBarHot(index);
  else openBarItem(index, true);
}

void MenuTracker::onMouse(UINT message, POINT screen) {
  int item = -1;
  size_t level = popupAt(screen, &item);
  // The bar is hit-tested only when no popup is under the point, so a popup drawn over the bar
  // takes the point.
  int barIndex = level == levels.size() ? barItemAt(screen) : -1;
  switch (message) {
    case WM_MOUSEMOVE:
      if (level < levels.size()) {
        setHot(level, item);
        const std::vector<MenuItem>* items = itemsOf(levels[level].menu);
        bool opensSubmenu = item >= 0 && items && (*items)[static_cast<size_t>(item)].submenu;
        // The open level is kept only when it already shows this item's submenu. An item without
        // one compares against nullptr, which no open level holds, so deeper popups close.
        bool alreadyOpen = level + 1 < levels.size() && levels[level + 1].menu == (opensSubmenu ? (*items)[static_cast<size_t>(item)].submenu : nullptr);
        if (!alreadyOpen && item >= 0) {
          closeFrom(level + 1);
          if (opensSubmenu) openSubmenu(item, false);
        }
      } else if (barIndex >= 0 && barIndex != barHot && !levels.empty()) {
        openBarItem(barIndex, false);
      }
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressStartedOpen = false;
      if (level < levels.size()) return;
      if (barIndex < 0) {
        finished = true;  // a press elsewhere dismisses the menu and goes no further
      } else if (barIndex == barHot && !levels.empty()) {
        finished = true;  // a second press on the open entry closes it
      } else {
        activateBarItem(barIndex, false);
        pressStartedOpen = true;
      }
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A release over a popup item chooses it. A release anywhere else does nothing, so a press
      // on a bar entry and a release on the bar leaves its popup open.
      if (level < levels.size() && item >= 0) choose(level, item);
      pressStartedOpen = false;
      return;
  }
}

void MenuTracker::onKey(UINT key) {
  bool open = !levels.empty();
  switch (key) {
    case VK_ESCAPE:
      // Back one step: from a popup to the one before it or to its bar entry, from the bar (or a context menu's
      // only popup) out of the menu.
      if (levels.size() > 1 || (open && bar)) closeFrom(levels.size() - 1);
      else finished = true;
      return;
    case VK_MENU:
    case VK_F10:
      finished = true;
      return;
    case VK_LEFT:
      // With one popup open, Left moves to the previous bar entry and opens it. For a context menu
      // there are no bar entries, so nothing happens.
      if (levels.size() > 1) closeFrom(levels.size() - 1);
      else moveBar(-1);
      return;
    case VK_RIGHT: {
      if (open) {
        const Level& last = levels.back();
        const std::vector<MenuItem>* items = itemsOf(last.menu);
        if (items && last.hot >= 0 && (*items)[static_cast<size_t>(last.hot)].submenu) {
          openSubmenu(last.hot, true);
          return;
        }
      }
      moveBar(+1);
      return;
    }
    // With no popup open, Up or Down opens the hot bar entry, or the first one, and selects its
    // first item.
    case VK_UP:
    case VK_DOWN:
      if (!open) openBarItem(std::max(barHot, 0), true);
      else moveHot(levels.size() - 1, key == VK_DOWN ? +1 : -1);
      return;
    case VK_RETURN:
    case VK_SPACE:
      if (!open) {
        activateBarItem(std::max(barHot, 0), true);
      } else {
        // With no hot item, the index is −1, and choose ignores it.
        choose(levels.size() - 1, levels.back().hot);
      }
      return;
  }
}

// Looks in the innermost popup, or in the bar when none is open. The search stops at the first
// match, even if choose then ignores that item because it is disabled.
void MenuTracker::onChar(char16_t c) {
  HMENU menu = levels.empty() ? bar : levels.back().menu;
  const std::vector<MenuItem>* items = itemsOf(menu);
  for (size_t i = 0; items && i < items->size(); ++i) {
    if ((*items)[i].isSeparator() || !mnemonicMatches((*items)[i].text, c)) continue;
    if (levels.empty()) activateBarItem(static_cast<int>(i), true);
    else choose(levels.size() - 1, static_cast<int>(i));
    return;
  }
}

void MenuTracker::paintPopup(HWND popup) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(popup, &ps);
  RECT frame;
  GetClientRect(popup, &frame);
  FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
  FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
  HMENU menu = popupMenu(popup);
  const std::vector<MenuItem>* items = itemsOf(menu);
  int hot = -1;
  if (active)
    for (const Level& level : active->levels)
      if (level.window == popup) hot = level.hot;
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  SetBkMode(dc, TRANSPARENT);
  // Items are laid out exactly as in itemRectIn, the border plus a running sum of heights, so hit
  // tests match what is painted.
  int y = popupBorder;
  for (size_t i = 0; items && i < items->size(); ++i) {
    const MenuItem& item = (*items)[i];
    RECT area{popupBorder, y, frame.right - popupBorder, y + heightOf(item)};
    y = area.bottom;
    if (item.isSeparator()) {
      RECT line{area.left + 2, area.top + 3, area.right - 2, area.top + 4};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    bool isHot = static_cast<int>(i) == hot;
    if (isHot) FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF color = GetSysColor(!item.isEnabled() ? COLOR_GRAYTEXT : isHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(dc, color);
    RECT text = area;
    text.left += popupTextLeft;
    text.right -= popupTextRight;
    drawLabel(dc, item.text, text, DT_LEFT);
    // One brush in the text colour per item, for the arrow and the check mark, deleted at the end
    // of the same iteration.
    HBRUSH mark = CreateSolidBrush(color);
    int middle = (area.top + area.bottom) / 2;
    if (item.submenu) {
      // A small right-pointing triangle.
      for (int k = 0; k < 4; ++k) {
        // Column k is one pixel wide and shrinks by two pixels per step: k = 0 covers middle−3 to
        // middle+4, and k = 3 covers only middle.
        RECT column{area.right - 12 + k, middle - 3 + k, area.right - 11 + k, middle + 4 - k};
        FillRect(dc, &column, mark);
      }
    }
    if (item.state & MFS_CHECKED) {
      RECT box{area.left + 6, middle - 3, area.left + 12, middle + 3};
      FillRect(dc, &box, mark);
    }
    DeleteObject(mark);
  }
  SelectObject(dc, oldFont);
  EndPaint(popup, &ps);
}

LRESULT CALLBACK MenuTracker::popupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintPopup(popup);
      return 0;
    case WM_ERASEBKGND:
      // WM_PAINT fills the whole client area itself, so erasing is skipped.
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      // Gone with its owner rather than closed by the menu: the session ends.
      if (active)
        for (const Level& level : active->levels)
          if (level.window == popup) end();
      break;
  }
  return DefWindowProcW(popup, message, wParam, lParam);
}

void MenuTracker::registerClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // createPopup makes every menu window with this class, under popupClassName.
  wc.lpfnWndProc = popupProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = popupClassName;
  registerSystemClass(wc);
}


}  // namespace platform
