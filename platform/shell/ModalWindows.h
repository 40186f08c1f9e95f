// The shell's modal windows of one kind (message boxes, file dialogs): each window bound to its object from
// WM_NCCREATE to WM_NCDESTROY, and those open kept innermost last. T has `HWND window` and
// `LRESULT onMessage(UINT, WPARAM, LPARAM)`, reachable by this class.
#pragma once

#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/ClassRegistry.h"

namespace platform {

template <class T>
class ModalWindows {
 public:
  static T* innermost() { return open().empty() ? nullptr : open().back(); }
  static void opened(T* object) { open().push_back(object); }
  static void closed(T* object) { open().erase(std::find(open().begin(), open().end(), object)); }
  static T* find(HWND window) {
    auto found = bound().find(window);
    return found == bound().end() ? nullptr : found->second;
  }

  static void registerClass(const char16_t* className, UINT style = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = className;
    registerSystemClass(wc);
  }

 private:
  static std::vector<T*>& open() {
    static std::vector<T*> objects;
    return objects;
  }
  static std::map<HWND, T*>& bound() {
    static std::map<HWND, T*> objects;
    return objects;
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      bound()[window] = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    T* self = find(window);
    if (!self) return DefDlgProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) bound().erase(window);
    self->window = window;
    return self->onMessage(message, wParam, lParam);
  }
};

}  // namespace platform
