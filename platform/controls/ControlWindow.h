// The window procedure shared by the control classes: each window's state object lives from WM_NCCREATE
// to WM_NCDESTROY beside the window manager (not in extra window bytes), paints in WM_PAINT, and
// handles the rest of its messages itself.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

namespace platform::controls {

template <typename Control>
class ControlWindow {
 public:
  // Null once the window is gone: handlers that call out (notifications) look the state up again afterwards.
  static Control* find(HWND hwnd) {
    auto it = states().find(hwnd);
    return it == states().end() ? nullptr : it->second.get();
  }

  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      Control& created = *(states()[hwnd] = std::make_unique<Control>());
      if constexpr (requires { created.onCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam)); })
        created.onCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    }
    Control* control = find(hwnd);
    if (!control) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
      case WM_NCDESTROY:
        // Handles are never reused, so a state dropped here can never be confused with a later window's.
        states().erase(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        control->paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
      case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);  // drawn greyed or not
        break;
    }
    if constexpr (requires { control->font; }) {
      if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(control->font);
      if (message == WM_SETFONT) {
        control->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      }
    }
    return control->handle(hwnd, message, wParam, lParam);
  }

 private:
  static std::unordered_map<HWND, std::unique_ptr<Control>>& states() {
    static std::unordered_map<HWND, std::unique_ptr<Control>> map;
    return map;
  }
};

}  // namespace platform::controls
