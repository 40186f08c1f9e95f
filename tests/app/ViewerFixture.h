// The viewer as the tests start it, on a fresh headless layer: its main window made as the
// application object makes it, with the program's own windows reached through their handles.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GraphicFrame.h"
#include "MainPanel.h"
#include "Spin.h"
#include "SubPanel1.h"
#include "myMainWindow.h"
#include "testing/Driver.h"
#include "testing/ShellDriver.h"

using platform::MouseButton;

// The window object that the framework bound to a handle.
template <typename T>
std::shared_ptr<T> objectOf(HWND hwnd) {
  return std::dynamic_pointer_cast<T>(WindowBase::find(hwnd));
}

// What the engine and the colouring make of a view, independently of the viewer's windows.
struct View {
  int width = 640;
  int height = 480;
  const char* x = "0";
  const char* y = "0";
  const char* zoom = "1";
  int maxCount = 4000;
  bool mpfr = false;
};
std::vector<PackedPixel> expectedPicture(const View& view);

std::string windowText(HWND hwnd);

// Field `index` of /proc/self/statm in bytes: 0 the address space, 1 the resident set.
std::size_t statm(int index);

// Runs `scenario` in a child process. The result is what the scenario reports failed, or how the child
// ended; empty when all held.
std::string inChild(const std::function<std::string()>& scenario);
// As inChild, but the child then ends as a program does, through its static objects' destruction.
std::string inChildToItsExit(const std::function<std::string()>& scenario);
// `scenario` in a child process whose address space may grow by `budget` bytes beyond what it holds now.
std::string inChildWithin(std::size_t budget, const std::function<std::string()>& scenario);

// The failed checks of a scenario in a child process, one a line.
struct Findings {
  std::string failed;
  void check(bool held, const char* what) {
    if (!held) (failed += what) += '\n';
  }
};

// Width and height from the header of a PNG file, without decoding it.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path);

// What a message box showed when a step answered it.
struct Box {
  std::string caption;
  std::string text;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  MainPanel& panel() { return *window->mainPanel; }
  GraphicFrame& picture() { return *panel().subPanel2->graphicFrame; }
  HWND strip() { return panel().subPanel1->getHwnd(); }
  HWND control(UINT id) { return GetDlgItem(strip(), static_cast<int>(id)); }
  std::shared_ptr<Spin> spin(UINT id) { return objectOf<Spin>(control(id)); }
  HWND editOf(UINT spinId) { return GetDlgItem(control(spinId), Spin::TEXTBOX); }
  std::string editText(UINT spinId) { return windowText(editOf(spinId)); }
  std::vector<PackedPixel> bitmapWords();

  // The user's gestures.
  void pressAt(HWND hwnd, int x, int y, MouseButton button = MouseButton::Left);
  void moveTo(HWND hwnd, int x, int y);
  void releaseAt(HWND hwnd, int x, int y, MouseButton button = MouseButton::Left);
  // Clicks into a field, replaces its text by typing, and leaves it for the maximum-count field.
  void typeInto(UINT spinId, const std::string& text);
  // Queues the answer to the next message box and records what it showed.
  void answerBox(Box& seen, int button);
  // Presses "ReCalc" and answers the elapsed-time box; what the box showed.
  Box recalc();

  platform::testing::Driver driver;
  std::shared_ptr<myMainWindow> window;
};
