// A framework window of its own class that records what reaches its handler: the tests' stand-in for a
// parent or owner window, in the framework's tests and the viewer's.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WindowObject.h"

// `handler`, when set, answers instead of DefWindowProcW.
class Probe : public WindowObject {
 public:
  Probe(const std::string& title, const std::string& className) : WindowObject(title) {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(className);
    registerClass();
  }

  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back(message);
    if (message == WM_COMMAND) commands.push_back(wParam);
    if (handler) {
      LRESULT r = 0;
      if (handler(h, message, wParam, lParam, r)) return r;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  bool saw(UINT message) const { return std::find(received.begin(), received.end(), message) != received.end(); }

  // Returns true when it answered the message with r.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& r)> handler;
  std::vector<UINT> received;
  std::vector<WPARAM> commands;  // the wParam of each WM_COMMAND, in order

  using WindowObject::children;
  using WindowObject::exStyle;
  using WindowObject::style;
};
