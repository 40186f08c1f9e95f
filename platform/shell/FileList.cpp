// The file dialog's folder list: its rows, selection and scrolling.
#include "shell/FileList.h"

#include <algorithm>
#include <map>

#include "core/ClassRegistry.h"
#include "shell/ModalLoop.h"

namespace platform {
namespace {

// A second press on the same row within this many milliseconds counts as a double click even
// without WM_LBUTTONDBLCLK.
constexpr LONG doubleClickMs = 500;
// Text starts to the right of the folder mark, which is 14 pixels wide and drawn from 4 pixels in.
constexpr int textIndent = 24;

// Per-window state keyed by handle: windowProc adds an entry at WM_NCCREATE and erases it at
// WM_NCDESTROY. std::map keeps element addresses stable, so a pointer from find survives other
// lists being added or removed.
std::map<HWND, FileList>& lists() {
  static std::map<HWND, FileList> instance;
  return instance;
}

FileList* find(HWND list) {
  auto found = lists().find(list);
  return found == lists().end() ? nullptr : &found->second;
}

// Draws a 14 by 12 folder shape, a short tab over a framed body, and frees its brush before
// returning.
void drawFolderMark(HDC dc, int x, int y) {
  HBRUSH fill = CreateSolidBrush(RGB(224, 192, 64));
  RECT tab{x, y, x + 6, y + 2};
  RECT body{x, y + 2, x + 14, y + 12};
  FillRect(dc, &tab, fill);
  FillRect(dc, &body, fill);
  FrameRect(dc, &body, GetSysColorBrush(COLOR_BTNSHADOW));
  DeleteObject(fill);
}

}  // namespace

// Does nothing for a handle that has no list state. The pointer is stored, not the vector, so the
// caller's vector must outlive its display here.
void FileList::setEntries(HWND list, const std::vector<FolderEntry>* shown) {
  FileList* self = find(list);
  if (!self) return;
  self->entries = shown;
  self->selected = -1;
  self->top = 0;
  self->lastClicked = -1;
  self->updateScrollBar();
  InvalidateRect(list, nullptr, TRUE);
}

int FileList::selection(HWND list) {
  FileList* self = find(list);
  return self ? self->selected : -1;
}

void FileList::select(HWND list, int index) {
  if (FileList* self = find(list)) self->moveSelection(index, true);
}

// Rows that fit inside the 1-pixel frame, never fewer than one, so paging always moves. A
// 200-pixel client gives (200 − 2) / 18 = 11 rows.
int FileList::visibleRows() const {
  RECT client;
  GetClientRect(window, &client);
  return std::max(1, static_cast<int>(client.bottom - 2) / rowHeight);
}

void FileList::notify(WORD code) {
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

// Clamps into range, so Up from no selection (−1) or from row 0 lands on 0 and Down past the end
// stays on the last row. It then scrolls just enough to keep the row visible. With no entries
// nothing changes.
void FileList::moveSelection(int index, bool announce) {
  if (count() == 0) return;
  selected = std::clamp(index, 0, count() - 1);
  if (selected < top) scrollTo(selected);
  else if (selected >= top + visibleRows()) scrollTo(selected - visibleRows() + 1);
  InvalidateRect(window, nullptr, TRUE);
  if (announce) notify(selectionChanged);
}

// Keeps top between 0 and the row that leaves the last page full. With 30 entries and 11 visible
// rows, top stays within 0 to 19.
void FileList::scrollTo(int row) {
  top = std::clamp(row, 0, std::max(0, count() - visibleRows()));
  updateScrollBar();
  InvalidateRect(window, nullptr, TRUE);
}

// Range 0 to count − 1 with a page of visibleRows. The system hides the bar when the page covers
// the whole range.
void FileList::updateScrollBar() {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = count() - 1;
  info.nPage = static_cast<UINT>(visibleRows());
  info.nPos = top;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Paints only rows that exist from top down. The selected row uses the highlight colours while the
// list has focus and the button face otherwise.
void FileList::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  SetBkMode(dc, TRANSPARENT);
  bool focused = GetFocus() == window;
  for (int row = 0; row < visibleRows() && top + row < count(); ++row) {
    const FolderEntry& entry = (*entries)[static_cast<size_t>(top + row)];
    RECT line{1, 1 + row * rowHeight, client.right - 1, 1 + (row + 1) * rowHeight};
    bool isSelected = top + row == selected;
    if (isSelected) FillRect(dc, &line, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(isSelected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (entry.isFolder) drawFolderMark(dc, line.left + 4, line.top + 3);
    RECT text = line;
    text.left += textIndent;
    DrawTextW(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (isSelected && focused) DrawFocusRect(dc, &line);
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &ps);
}

LRESULT FileList::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    // paint fills the whole client area itself, so erasing first is skipped.
    case WM_ERASEBKGND:
      return 1;
    // Claiming arrow keys lets Up and Down reach WM_KEYDOWN here instead of moving the dialog's
    // focus.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    // Repaints so the selected row switches between its focused and unfocused colours.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(window);
      // The row comes from the height of the click inside the 1-pixel frame. Clicking at y = 40
      // with top 5 gives row 5 + 39 / 18 = 7.
      int y = static_cast<short>(HIWORD(lParam));
      int row = top + (y - 1) / rowHeight;
      if (!entries || y < 1 || row >= static_cast<int>(entries->size())) return 0;
      LONG now = GetMessageTime();
      // A real double-click message, or a second press on the same row within doubleClickMs,
      // activates the row. lastClicked is reset after activating so that a third click starts a
      // new pair.
      bool second = message == WM_LBUTTONDBLCLK || (row == lastClicked && now - lastClickTime <= doubleClickMs);
      moveSelection(row, true);
      lastClicked = second ? -1 : row;
      lastClickTime = now;
      if (second) notify(activated);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch of 120 scrolls three rows. Turning the wheel away gives a positive delta and
      // lowers top.
      scrollTo(top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_VSCROLL:
      switch (LOWORD(wParam)) {
        case SB_LINEUP: scrollTo(top - 1); break;
        case SB_LINEDOWN: scrollTo(top + 1); break;
        case SB_PAGEUP: scrollTo(top - visibleRows()); break;
        case SB_PAGEDOWN: scrollTo(top + visibleRows()); break;
        case SB_TOP: scrollTo(0); break;
        // count() is past the end, and scrollTo clamps it to the last full page.
        case SB_BOTTOM: scrollTo(count()); break;
        // The live thumb position is read through SIF_TRACKPOS, since the message itself carries
        // only 16 bits of position.
        case SB_THUMBTRACK: {
          SCROLLINFO info{};
          info.cbSize = sizeof(info);
          info.fMask = SIF_TRACKPOS;
          GetScrollInfo(window, SB_VERT, &info);
          scrollTo(info.nTrackPos);
          break;
        }
      }
      return 0;
    case WM_KEYDOWN: {
      int page = visibleRows();
      switch (wParam) {
        case VK_UP: moveSelection(selected - 1, true); return 0;
        case VK_DOWN: moveSelection(selected + 1, true); return 0;
        case VK_PRIOR: moveSelection(selected - page, true); return 0;
        case VK_NEXT: moveSelection(selected + page, true); return 0;
        case VK_HOME: moveSelection(0, true); return 0;
        case VK_END: moveSelection(count() - 1, true); return 0;
      }
      // Other keys go on to DefWindowProcW.
      break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The state entry is created at WM_NCCREATE, so later messages find it, and earlier ones go to
// DefWindowProcW. The entry is erased only after WM_NCDESTROY has been handled.
LRESULT CALLBACK FileList::windowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) lists()[list].window = list;
  FileList* self = find(list);
  if (!self) return DefWindowProcW(list, message, wParam, lParam);
  LRESULT result = self->onMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) lists().erase(list);
  return result;
}

void FileList::registerClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // CS_DBLCLKS makes the system send WM_LBUTTONDBLCLK, which onMessage treats as activation.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = windowProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  registerSystemClass(wc);
}

}  // namespace platform
