// Small fixtures shared by the framework's tests: a window object that records what reaches its
// handler, a message pump, and geometry read back from the platform.
#pragma once

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "WindowObject.h"
#include <gtest/gtest.h>

#include "testing/Driver.h"

// A framework window of its own class; `handler`, when set, answers instead of DefWindowProcW.
class Probe : public WindowObject {
 public:
  Probe(const std::string& title, const std::string& className) : WindowObject(title) {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(className);
    registerClass();
  }

  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back(message);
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

  using WindowObject::children;
  using WindowObject::exStyle;
  using WindowObject::style;
};

// Each test starts from a fresh layer and an empty framework: the maps may hold no window of an
// earlier test, since the layer forgets them.
class GuiTest : public ::testing::Test {
 protected:
  GuiTest() = default;
  ~GuiTest() override { forgetWindows(); }
  static void forgetWindows();

 private:
  struct Forget {
    Forget() { forgetWindows(); }
  } forget;

 protected:
  platform::testing::Driver driver;
};

// A fresh class name per call, so that tests never meet each other's registrations.
std::string uniqueClassName(const std::string& stem);

// Dispatches every message that is waiting, painting included, and returns.
void pumpMessages();

// A placement as MoveWindow takes it.
struct Box {
  int x, y, width, height;
  bool operator==(const Box&) const = default;
};
void PrintTo(const Box& box, std::ostream* os);

// The window's outer rectangle in its parent's client coordinates (screen coordinates for a top-level window).
Box placement(HWND hwnd);
// The client size.
Box clientBox(HWND hwnd);

// A borderless, visible top-level popup whose client area is width by height.
std::shared_ptr<Probe> makeTopLevel(int width, int height, const std::string& stem = "Top");

// A framework child window object with the given bounds, not yet created.
std::shared_ptr<Probe> makeChild(int x, int y, int width, int height, const std::string& stem = "Child");
