// The dialog manager: each dialog's state, Tab and Enter navigation, the default button.
#include "shell/DialogManager.h"

#include <algorithm>
#include <map>
#include <optional>

namespace platform {
namespace {

// One per dialog, kept in states() under the dialog's handle; operator[] creates an entry on first
// use and WM_NCDESTROY erases it.
struct DialogState {
  HWND focus = nullptr;  // the control that held the focus when the dialog was last deactivated
  // hasDefault false means no id is known yet; DM_GETDEFID then searches for a BS_DEFPUSHBUTTON
  // child, and DM_SETDEFID sets one directly.
  UINT defaultId = 0;
  bool hasDefault = false;
};

// A function-local static, so the map is built on first use; every states()[dialog] call inserts
// an empty entry when the dialog has none.
std::map<HWND, DialogState>& states() {
  static std::map<HWND, DialogState> instance;
  return instance;
}

// Keeps only windows whose parent is the dialog, in enumeration order, which becomes the Tab
// order; returns TRUE so the walk continues.
BOOL CALLBACK collectChild(HWND child, LPARAM param) {
  auto* list = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(param);
  if (GetParent(child) == list->first) list->second->push_back(child);
  return TRUE;
}

}  // namespace

std::vector<HWND> DialogManager::children(HWND dialog) {
  std::vector<HWND> children;
  // The pair carries both the dialog to compare against and the output vector through the single
  // LPARAM.
  std::pair<HWND, std::vector<HWND>*> list{dialog, &children};
  EnumChildWindows(dialog, collectChild, reinterpret_cast<LPARAM>(&list));
  return children;
}

namespace {

bool isTabStop(HWND window) {
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  return (style & WS_TABSTOP) && IsWindowVisible(window) && IsWindowEnabled(window);
}

}  // namespace

std::vector<HWND> DialogManager::tabStops(HWND dialog) {
  std::vector<HWND> stops = children(dialog);
  stops.erase(std::remove_if(stops.begin(), stops.end(), [](HWND w) { return !isTabStop(w); }), stops.end());
  return stops;
}

// Climbs parents until it reaches a window whose parent is the dialog; for an edit inside a child
// panel it returns the panel. It gives null for null, for the dialog itself and for a window
// outside the dialog.
HWND DialogManager::directChild(HWND dialog, HWND window) {
  while (window && window != dialog) {
    HWND parent = GetParent(window);
    if (parent == dialog) return window;
    window = parent;
  }
  return nullptr;
}

void DialogManager::moveFocus(HWND dialog, bool backwards) {
  // Walk all direct children so a focus on a control without WS_TABSTOP still has a place in the order.
  std::vector<HWND> all = children(dialog);
  if (all.empty()) return;
  HWND from = directChild(dialog, GetFocus());
  auto at = std::find(all.begin(), all.end(), from);
  size_t count = all.size();
  // When the focus is not on a child, forward starts at count - 1 and backwards at 0, so the first
  // step lands on the first or the last child.
  size_t start = at == all.end() ? (backwards ? 0 : count - 1) : static_cast<size_t>(at - all.begin());
  for (size_t step = 1; step <= count; ++step) {
    // With count 4 and start 1, backwards visits 0, 3, 2 and then 1; at step == count, step %
    // count is 0, so the last try is the starting control itself. When no tab stop is found, the
    // focus stays where it was.
    size_t index = backwards ? (start + count - step % count) % count : (start + step) % count;
    if (isTabStop(all[index])) {
      SetFocus(all[index]);
      return;
    }
  }
}

namespace {

bool isPushButton(HWND window) {
  // Either push-button flag counts; null is never a push button.
  return window && (SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's own default button id, when it has one.
std::optional<int> defaultIdOf(HWND dialog) {
  const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  // Without DC_HASDEFID in the high word there is no default; 0x534B0001 yields id 1.
  if (HIWORD(answer) != DC_HASDEFID) return std::nullopt;
  return LOWORD(answer);
}

}  // namespace

void DialogManager::followFocus(HWND dialog) {
  const std::optional<int> defaultId = defaultIdOf(dialog);
  if (!defaultId) return;
  HWND focused = directChild(dialog, GetFocus());
  // A focused push button takes the default border; otherwise it returns to the default id's
  // control. When GetDlgItem finds nothing, every button loses the border.
  HWND bordered = isPushButton(focused) ? focused : GetDlgItem(dialog, *defaultId);
  for (HWND child : children(dialog)) {
    const LRESULT code = SendMessageW(child, WM_GETDLGCODE, 0, 0);
    const bool wanted = child == bordered;
    // Only buttons whose state has to change are restyled; TRUE asks each one to redraw.
    if ((code & DLGC_DEFPUSHBUTTON) && !wanted) SendMessageW(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if ((code & DLGC_UNDEFPUSHBUTTON) && wanted) SendMessageW(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
}

int DialogManager::enterId(HWND dialog) {
  // A dialog without a default (one whose procedure is DefWindowProcW) gets IDOK whatever has the focus.
  const std::optional<int> defaultId = defaultIdOf(dialog);
  if (!defaultId) return IDOK;
  HWND focused = directChild(dialog, GetFocus());
  // Enter presses the focused push button when there is one, and otherwise the dialog's default.
  return isPushButton(focused) ? GetDlgCtrlID(focused) : *defaultId;
}

void DialogManager::restoreFocus(HWND dialog) {
  HWND saved = states()[dialog].focus;
  // The saved window may sit deeper than a direct child and may have been destroyed, moved or
  // disabled since it was saved; visibility is not checked.
  if (saved && IsWindow(saved) && directChild(dialog, saved) && IsWindowEnabled(saved)) {
    SetFocus(saved);
    return;
  }
  std::vector<HWND> stops = tabStops(dialog);
  if (!stops.empty()) SetFocus(stops.front());
}

}  // namespace platform

using platform::DialogManager;

LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DM_GETDEFID: {
      // Without DM_SETDEFID the default is the push button the dialog was given as BS_DEFPUSHBUTTON.
      platform::DialogState& state = platform::states()[dialog];
      // The first default-styled child is cached, so followFocus moving the border later does not
      // change the default; when none is found, the search repeats on every call.
      if (!state.hasDefault) {
        for (HWND child : DialogManager::children(dialog))
          if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            state.defaultId = static_cast<UINT>(GetDlgCtrlID(child));
            state.hasDefault = true;
            break;
          }
      }
      // 0 lacks DC_HASDEFID, so defaultIdOf reads it as having no default.
      if (!state.hasDefault) return 0;
      return MAKELRESULT(state.defaultId, DC_HASDEFID);
    }
    case DM_SETDEFID: {
      platform::DialogState& state = platform::states()[dialog];
      // wParam is stored as given; MAKELRESULT later keeps only its low 16 bits.
      state.defaultId = static_cast<UINT>(wParam);
      state.hasDefault = true;
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // The focus is saved only when it lies inside this dialog, so a focus elsewhere does not
        // overwrite the last one.
        if (HWND focus = GetFocus(); DialogManager::directChild(dialog, focus)) platform::states()[dialog].focus = focus;
      } else {
        DialogManager::restoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      DialogManager::restoreFocus(dialog);
      return 0;
    case WM_CLOSE:
      // The close box cancels, as the Cancel button would.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_NCDESTROY:
      platform::states().erase(dialog);
      // break, not return, so DefWindowProcW also sees WM_NCDESTROY.
      break;
  }
  return DefWindowProcW(dialog, message, wParam, lParam);
}

BOOL WINAPI IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  // Only messages for windows outside the dialog return FALSE; every other message is handled or
  // dispatched here and returns TRUE, so the caller must not dispatch it again.
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    LRESULT code = msg->hwnd ? SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
    bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
    switch (msg->wParam) {
      case VK_TAB:
        // break leaves the key to normal translation and dispatch below.
        if (wantsAll || (code & DLGC_WANTTAB)) break;
        DialogManager::moveFocus(dialog, GetKeyState(VK_SHIFT) < 0);
        DialogManager::followFocus(dialog);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (wantsAll || (code & DLGC_WANTARROWS)) break;
        DialogManager::moveFocus(dialog, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        DialogManager::followFocus(dialog);
        return TRUE;
      case VK_RETURN: {
        if (wantsAll) break;
        const int id = DialogManager::enterId(dialog);
        // Sent synchronously, so the command is handled before this returns; for button id 3,
        // wParam is 3, since BN_CLICKED is 0.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        return TRUE;
      }
      case VK_ESCAPE:
        if (wantsAll) break;
        // Notification 0 equals BN_CLICKED, so this wParam (2) matches the one the close box
        // posts.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return TRUE;
    }
  } else if (msg->message == WM_CHAR && (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1B)) {
    // The characters of the keys handled above; a control that wants them gets them.
    LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    // A control that wants none of these gets no stray character, because the message is consumed
    // without dispatch.
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTTAB))) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  // A press may have moved the focus to another push button.
  if (IsWindow(dialog)) DialogManager::followFocus(dialog);
  return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops = DialogManager::tabStops(dialog);
  if (stops.empty()) return nullptr;
  auto at = std::find(stops.begin(), stops.end(), DialogManager::directChild(dialog, control));
  // A control outside the tab stops, or null, gives the last stop for previous and the first
  // otherwise; only tab stops are considered here, unlike moveFocus.
  if (at == stops.end()) return previous ? stops.back() : stops.front();
  size_t index = static_cast<size_t>(at - stops.begin());
  // Adding size - 1 steps backwards without going below zero: with 3 stops at index 0, previous
  // gives (0 + 2) % 3 = 2.
  return stops[(index + (previous ? stops.size() - 1 : 1)) % stops.size()];
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  // Only direct children are searched; with duplicate ids, the first in enumeration order wins.
  for (HWND child : DialogManager::children(dialog))
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}
