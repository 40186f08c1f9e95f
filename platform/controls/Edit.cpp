// "EDIT", single line: caret, selection, typing, horizontal scrolling, clipboard, undo and context menu.
#include "controls/Edit.h"

#include <algorithm>
#include <cstdlib>

#include "backend/Backend.h"
#include "backend/UpperFloors.h"
#include "base/Text.h"
#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

constexpr int margin = 1;

bool shiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool controlDown() { return GetKeyState(VK_CONTROL) < 0; }
LONG styleOf(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }

}  // namespace

bool Edit::isBoundary(size_t i) const {
  return i == 0 || i >= text.size() || !(isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]));
}
size_t Edit::previousBoundary(size_t i) const {
  if (i == 0) return 0;
  --i;
  return isBoundary(i) ? i : i - 1;
}
size_t Edit::nextBoundary(size_t i) const {
  if (i >= text.size()) return text.size();
  ++i;
  return isBoundary(i) ? i : i + 1;
}

RECT Edit::textArea(HWND hwnd) const {
  RECT r = clientRect(hwnd);
  InflateRect(&r, -margin, 0);
  return r;
}

// Left edge of the text in client coordinates: aligned while it fits, scrolled once it is wider.
int Edit::textLeft(HWND hwnd, HDC dc) const {
  RECT area = textArea(hwnd);
  int width = textWidth(dc, text, text.size());
  int room = area.right - area.left;
  if (width > room) return area.left - scroll;
  LONG style = styleOf(hwnd);
  if (style & ES_RIGHT) return area.right - width;
  if (style & ES_CENTER) return area.left + (room - width) / 2;
  return area.left;
}

size_t Edit::indexAt(HWND hwnd, int x) const {
  FontDC dc(hwnd, font);
  int left = textLeft(hwnd, dc.get());
  size_t best = 0;
  int bestDistance = std::abs(x - left);
  for (size_t i = 1; i <= text.size(); ++i) {
    if (!isBoundary(i)) continue;
    int distance = std::abs(x - (left + textWidth(dc.get(), text, i)));
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Keeps the caret inside the box by scrolling a text wider than the box.
void Edit::showCaret(HWND hwnd) {
  FontDC dc(hwnd, font);
  RECT area = textArea(hwnd);
  int room = std::max<int>(area.right - area.left, 1);
  int width = textWidth(dc.get(), text, text.size());
  if (width <= room) {
    scroll = 0;
  } else {
    int caretX = textWidth(dc.get(), text, caret);
    if (caretX - scroll < 0) scroll = std::max(0, caretX - room / 4);
    if (caretX - scroll > room - 1) scroll = caretX - room + 1;
    scroll = std::clamp(scroll, 0, width - room + 1);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Edit::moveCaret(HWND hwnd, size_t to, bool extend) {
  caret = std::min(to, text.size());
  if (!extend) anchor = caret;
  showCaret(hwnd);
}

void Edit::replace(HWND hwnd, size_t start, size_t end, const std::u16string& with) {
  if (styleOf(hwnd) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (start == end && with.empty()) return;
  if (text.size() - (end - start) + with.size() > limit) {
    textCut(hwnd);
    return;
  }
  rememberForUndo(start, text.substr(start, end - start), with.size());
  text.replace(start, end - start, with);
  caret = anchor = start + with.size();
  changed(hwnd);
}

// Before the text changes, as the system's edit does; the parent may destroy the edit meanwhile.
void Edit::textCut(HWND hwnd) {
  MessageBeep(0);
  notifyParent(hwnd, EN_MAXTEXT);
}

// Typing and deleting on at the place of the last change extend it, so that undo takes back the whole run.
void Edit::rememberForUndo(size_t start, const std::u16string& removed, size_t inserted) {
  const size_t runEnd = undoAt + undoInserted;
  const bool joins = canUndo && undoJoinable;
  if (joins && start >= undoAt && start + removed.size() == runEnd) {
    undoInserted = undoInserted - removed.size() + inserted;  // typed on, or took back what was typed
  } else if (joins && undoInserted == 0 && start + removed.size() == undoAt) {
    undoRemoved.insert(0, removed);  // Backspace on
    undoAt = start;
    undoInserted = inserted;
  } else if (joins && undoInserted == 0 && start == undoAt) {
    undoRemoved += removed;  // Delete on
    undoInserted = inserted;
  } else {
    undoAt = start;
    undoRemoved = removed;
    undoInserted = inserted;
  }
  canUndo = undoJoinable = true;
}

void Edit::changed(HWND hwnd) {
  DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));  // the window manager's copy
  showCaret(hwnd);
  // The parent may destroy the edit while handling these; nothing of it is touched afterwards.
  notifyParent(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) notifyParent(hwnd, EN_CHANGE);
}

void Edit::erase(HWND hwnd, bool forward) {
  if (caret != anchor) return replaceSelection(hwnd, {});
  if (forward) replace(hwnd, caret, nextBoundary(caret), {});
  else replace(hwnd, previousBoundary(caret), caret, {});
}

// Swaps the text back, so a second undo redoes; what comes back is selected.
bool Edit::undo(HWND hwnd) {
  if (!canUndo || (styleOf(hwnd) & ES_READONLY)) return false;
  std::u16string inserted = text.substr(undoAt, undoInserted);
  text.replace(undoAt, undoInserted, undoRemoved);
  anchor = undoAt;
  caret = undoAt + undoRemoved.size();
  undoInserted = undoRemoved.size();
  undoRemoved = std::move(inserted);
  undoJoinable = false;  // the swapped text is the redo, not a run to type on
  changed(hwnd);
  return true;
}

void Edit::copy() const {
  if (caret == anchor) return;
  backend().setClipboardText(std::u16string_view(text).substr(selectionStart(), selectionEnd() - selectionStart()));
}

void Edit::cut(HWND hwnd) {
  if (caret == anchor) return;
  copy();
  replaceSelection(hwnd, {});
}

void Edit::paste(HWND hwnd) {
  std::u16string pasted = backend().clipboardText();
  pasted.resize(std::min(pasted.size(), pasted.find_first_of(u"\r\n")));  // one line is all a field holds
  const size_t kept = text.size() - (selectionEnd() - selectionStart());
  const size_t room = kept < limit ? limit - kept : 0;
  if (pasted.size() > room) {
    pasted.resize(room);  // as much as fits, never half a surrogate pair
    if (!pasted.empty() && isHighSurrogate(pasted.back())) pasted.pop_back();
    textCut(hwnd);
    if (!IsWindow(hwnd)) return;
  }
  if (!pasted.empty()) replaceSelection(hwnd, pasted);
}

// The menu's ids are the messages that do what the rows say.
void Edit::contextMenu(HWND hwnd, POINT screen) {
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    if (!ControlWindow<Edit>::find(hwnd) || GetFocus() != hwnd) return;
  }
  const bool writable = !(styleOf(hwnd) & ES_READONLY);
  const bool selection = caret != anchor;
  const ContextMenuItem items[] = {
      {u"&Undo", WM_UNDO, writable && canUndo},
      {},
      {u"Cu&t", WM_CUT, writable && selection},
      {u"&Copy", WM_COPY, selection},
      {u"&Paste", WM_PASTE, writable && !backend().clipboardText().empty()},
      {u"&Delete", WM_CLEAR, writable && selection},
      {},
      {u"Select &All", EM_SETSEL, selectionStart() != 0 || selectionEnd() != text.size()},
  };
  // The menu runs a loop of its own, in which the edit may be destroyed: only its handle is used afterwards.
  const UINT chosen = upperFloors().trackContextMenu(hwnd, screen, std::span(items));
  if (chosen == EM_SETSEL) SendMessageW(hwnd, EM_SETSEL, 0, -1);
  else if (chosen) SendMessageW(hwnd, chosen, 0, 0);
}

void Edit::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  bool readOnly = styleOf(hwnd) & ES_READONLY;
  HBRUSH background = parentBrush(hwnd, dc, enabled && !readOnly ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  FillRect(dc, &r, background);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT area = textArea(hwnd);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  int left = textLeft(hwnd, dc);
  int height = fontHeight(dc);
  int top = (r.bottom - r.top - height) / 2;
  TextOutW(dc, left, top, text.c_str(), static_cast<int>(text.size()));
  size_t start = selectionStart();
  size_t end = selectionEnd();
  if (focused && start < end) {
    int x0 = left + textWidth(dc, text, start);
    int x1 = left + textWidth(dc, text, end);
    RECT band{x0, top, x1, top + height};
    fillSysColor(dc, band, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutW(dc, x0, top, text.c_str() + start, static_cast<int>(end - start));
  }
  if (focused) {
    int x = std::min<int>(left + textWidth(dc, text, caret), area.right - 1);
    RECT bar{x, top, x + 1, top + height};
    fillSysColor(dc, bar, COLOR_WINDOWTEXT);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

LRESULT Edit::onKeyDown(HWND hwnd, WPARAM key) {
  bool extend = shiftDown();
  switch (key) {
    case VK_LEFT:
      if (!extend && caret != anchor) moveCaret(hwnd, selectionStart(), false);
      else moveCaret(hwnd, previousBoundary(caret), extend);
      return 0;
    case VK_RIGHT:
      if (!extend && caret != anchor) moveCaret(hwnd, selectionEnd(), false);
      else moveCaret(hwnd, nextBoundary(caret), extend);
      return 0;
    case VK_HOME:
      moveCaret(hwnd, 0, extend);
      return 0;
    case VK_END:
      moveCaret(hwnd, text.size(), extend);
      return 0;
    case VK_DELETE:
      // Shift+Delete cuts a selection; without one it takes the character before the caret.
      if (extend && caret != anchor) cut(hwnd);
      else erase(hwnd, !extend);
      return 0;
    case VK_INSERT:
      if (extend && !controlDown()) paste(hwnd);
      else if (controlDown() && !extend) copy();
      return 0;
  }
  return DefWindowProcW(hwnd, WM_KEYDOWN, key, 0);
}

LRESULT Edit::onChar(HWND hwnd, char16_t unit) {
  switch (unit) {
    case 0x08: erase(hwnd, false); break;  // Backspace
    case 0x01:  // Ctrl+A
      anchor = 0;
      moveCaret(hwnd, text.size(), true);
      break;
    case 0x03: copy(); break;       // Ctrl+C
    case 0x18: cut(hwnd); break;    // Ctrl+X
    case 0x16: paste(hwnd); break;  // Ctrl+V
    case 0x1A: undo(hwnd); break;   // Ctrl+Z
    default:
      // Tab, Enter, Escape and other controls are left to the dialog manager.
      if (unit >= 0x20 && unit != 0x7F) replaceSelection(hwnd, std::u16string(1, unit));
  }
  return 0;
}

LRESULT Edit::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      auto source = reinterpret_cast<LPCWSTR>(lParam);
      text = source ? std::u16string(source).substr(0, limit) : std::u16string();
      caret = anchor = 0;
      scroll = 0;
      canUndo = false;
      DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyParent(hwnd, EN_UPDATE);
      if (IsWindow(hwnd)) notifyParent(hwnd, EN_CHANGE);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      size_t count = std::min<size_t>(text.size(), wParam - 1);
      std::copy_n(text.begin(), count, buffer);
      buffer[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text.size());
    case WM_SETFONT:
    case WM_SIZE:
      showCaret(hwnd);
      return 0;
    case WM_SETFOCUS:
      focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Sent inside the SetFocus call that takes the focus away, so the parent sees it before anything else.
      focused = false;
      tracking = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      return onKeyDown(hwnd, wParam);
    case WM_CHAR:
      return onChar(hwnd, static_cast<char16_t>(wParam));
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        // A focus handler may have destroyed the edit or moved the focus elsewhere.
        if (!ControlWindow<Edit>::find(hwnd) || GetFocus() != hwnd) return 0;
      }
      moveCaret(hwnd, indexAt(hwnd, pointFromLParam(lParam).x), shiftDown());
      tracking = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (tracking) moveCaret(hwnd, indexAt(hwnd, pointFromLParam(lParam).x), true);
      return 0;
    case WM_LBUTTONUP:
      // Also after the focus left mid-drag, so the capture is never kept.
      tracking = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) tracking = false;
      return 0;
    case EM_SETSEL: {
      auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
      auto end = static_cast<int>(lParam);
      if (start < 0) {
        anchor = caret;
      } else {
        size_t size = text.size();
        anchor = std::min<size_t>(static_cast<size_t>(start), size);
        caret = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
      }
      showCaret(hwnd);
      return TRUE;
    }
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(selectionStart());
      auto end = static_cast<DWORD>(selectionEnd());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_POSFROMCHAR: {
      // Client coordinates of the character's top left; negative while it is scrolled out on the left.
      if (wParam > text.size()) return -1;
      FontDC dc(hwnd, font);
      int x = textLeft(hwnd, dc.get()) + textWidth(dc.get(), text, wParam);
      int y = (clientRect(hwnd).bottom - fontHeight(dc.get())) / 2;
      return MAKELRESULT(static_cast<WORD>(x), static_cast<WORD>(y));
    }
    case WM_COPY:
      copy();
      return 0;
    case WM_CUT:
      cut(hwnd);
      return 0;
    case WM_PASTE:
      paste(hwnd);
      return 0;
    case WM_CLEAR:
      if (caret != anchor) replaceSelection(hwnd, {});
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      return undo(hwnd);
    case EM_CANUNDO:
      return canUndo;
    case EM_EMPTYUNDOBUFFER:
      canUndo = false;
      return 0;
    case WM_CONTEXTMENU:
      contextMenu(hwnd, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case EM_LIMITTEXT:
      limit = wParam ? wParam : 0x7FFFFFFE;
      return 0;
    case EM_SETREADONLY: {
      LONG style = styleOf(hwnd);
      SetWindowLongW(hwnd, GWL_STYLE, wParam ? style | ES_READONLY : style & ~ES_READONLY);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Edit::onCreate(HWND, const CREATESTRUCTW* create) {
  if (create && create->lpszName) text = create->lpszName;
}

}  // namespace platform::controls
