// Small fixtures shared by the framework's tests: a fresh layer per test, recording window objects, a
// message pump, and geometry read back from the platform.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "testing/Driver.h"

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
