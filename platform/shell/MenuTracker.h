// The menu bar in a window's non-client area and the popups opened from it: one tracking session at a time,
// run in a loop of its own until an item is chosen or the menu is dismissed.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "backend/UpperFloors.h"

namespace platform {

class MenuTracker {
 public:
  static constexpr const char16_t* popupClassName = u"#32768";
  static constexpr int itemHeight = 20;
  static constexpr int separatorHeight = 8;

  // Bar entries' rectangles in screen coordinates (empty without a bar).
  static std::vector<RECT> barItemRects(HWND window);
  static void paintBar(HWND window, HDC windowDC, const RECT& bar);
  // Runs a session: from a press on the bar at `screenPoint`, or from the keyboard (no point).
  static void track(HWND window, const POINT* screenPoint);
  // A context menu of `window` at `screenPoint`, run until closed: the chosen id, 0 for none.
  static UINT trackContextMenu(HWND window, POINT screenPoint, std::span<const ContextMenuItem> items);
  // Ends the session in progress, if any, as if the menu had been dismissed.
  static void end();

  // What the test driver reads: the open popups, outermost first.
  static std::vector<HWND> openPopups();
  // The rectangle of item `index` of an open popup, in screen coordinates.
  static RECT popupItemRect(HWND popup, int index);
  static HMENU popupMenu(HWND popup);
  // Where the popup of `menu` goes when opened at `at` (screen), and its item `index` within `frame`.
  static RECT popupFrame(HWND owner, HMENU menu, POINT at);
  static RECT itemRectIn(HMENU menu, const RECT& frame, int index);

  static void registerClass();

 private:
  struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int hot = -1;
  };

  // `bar` is null for a context menu: one popup, no bar.
  MenuTracker(HWND owner, HMENU bar);
  void run(const POINT* screenPoint);
  void openBarItem(int index, bool selectFirst);
  void openSubmenu(int item, bool selectFirst);
  void closeFrom(size_t level);
  void setBarHot(int index);
  void setHot(size_t level, int item);
  // Hit test: level index and item (−1 for none) of the popup under a point; levels.size() for none.
  size_t popupAt(POINT screen, int* item) const;
  int barItemAt(POINT screen) const;
  void onMouse(UINT message, POINT screen);
  void onKey(UINT key);
  void onChar(char16_t c);
  void choose(size_t level, int item);
  // A bar entry chosen by click, Enter or mnemonic: opens its popup or chooses its command.
  void activateBarItem(int index, bool byKeyboard);
  void moveHot(size_t level, int direction);
  void moveBar(int direction);

  static LRESULT CALLBACK popupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);
  static void paintPopup(HWND popup);

  HWND owner;
  HMENU bar;
  std::vector<RECT> barRects;
  int barHot = -1;
  std::vector<Level> levels;
  bool finished = false;
  UINT chosenId = 0;
  bool hasChoice = false;
  bool pressStartedOpen = false;  // the press that opened the current popup; its release keeps it open
};

}  // namespace platform
