// Per-window state of a control class, kept beside the window manager rather than in extra window bytes.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

namespace platform::controls {

template <typename State>
class WindowStates {
 public:
  State* find(HWND hwnd) {
    auto it = states.find(hwnd);
    return it == states.end() ? nullptr : it->second.get();
  }
  State& create(HWND hwnd) { return *(states[hwnd] = std::make_unique<State>()); }
  // Handles are never reused, so a state dropped here can never be confused with a later window's.
  void erase(HWND hwnd) { states.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states;
};

}  // namespace platform::controls
