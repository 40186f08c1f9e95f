// The application object: its loop, its defaults and its failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Frame.h"
#include "GuiTestSupport.h"
#include "Win32Frame.h"

namespace {
// A main window that, once the loop runs, looks at itself and ends the loop with `exitCode`.
class LoopFrame : public Frame {
 public:
  // The arrow cursor goes into the class data before run() registers it, and each LoopFrame gets a
  // class name from uniqueClassName, so tests do not register the same name twice.
  LoopFrame() : Frame("Loop") {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(uniqueClassName("LoopFrame"));
  }
  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_CREATE only posts WM_USER, so the checks run once the message loop dispatches it, after
    // creation and any showing have finished.
    if (message == WM_CREATE) PostMessageW(h, WM_USER, 0, 0);
    if (message == WM_USER) {
      ranInLoop = true;
      visible = IsWindowVisible(h);
      // placement gives the outer box, so the expected 640x480 is the size passed to
      // setWindowRect, frame included.
      outer = placement(h);
      if (throwInLoop) throw std::runtime_error("raised in the loop");
      PostQuitMessage(exitCode);
      return 0;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }
  using WindowBase::registerClass;

  bool ranInLoop = false;
  bool visible = false;
  bool throwInLoop = false;
  int exitCode = 5;
  Box outer{};
};
}  // namespace

class Win32FrameTest : public GuiTest {};

// run() returns 0 although the window quits with exitCode 5. A second run() on the same object
// returns -1 because LoopFrame's class is still registered.
TEST_F(Win32FrameTest, RunsTheLoopUntilQuitWhateverTheExitCode) {
  Win32Frame app;
  auto window = std::make_shared<LoopFrame>();
  app.setMainWindow(window);
  app.setWindowRect(CW_USEDEFAULT, CW_USEDEFAULT, 640, 480);
  app.setStyle(0x16CF0000);
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(window->ranInLoop);
  EXPECT_TRUE(window->visible);
  EXPECT_EQ(window->outer.width, 640);
  EXPECT_EQ(window->outer.height, 480);
  EXPECT_EQ(app.run(), -1) << "a second run finds the class registered";
}

// With neither setWindowRect nor setStyle, the window is not visible when WM_USER is dispatched.
TEST_F(Win32FrameTest, DefaultsLeaveTheWindowHidden) {
  Win32Frame app;
  auto window = std::make_shared<LoopFrame>();
  window->exitCode = 0;
  app.setMainWindow(window);
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(window->ranInLoop);
  EXPECT_FALSE(window->visible);
}

// Registering the class first makes run() return -1 before any window exists, so no handle is
// stored and the handler never runs.
TEST_F(Win32FrameTest, ClassAlreadyRegisteredRunsNoLoop) {
  Win32Frame app;
  auto window = std::make_shared<LoopFrame>();
  ASSERT_EQ(window->registerClass(), 0);
  app.setMainWindow(window);
  EXPECT_EQ(app.run(), -1);
  EXPECT_FALSE(window->ranInLoop);
  EXPECT_EQ(window->getHwnd(), nullptr);
}

// The runtime_error thrown from the WM_USER handler leaves run() itself rather than stopping
// inside the window procedure.
TEST_F(Win32FrameTest, ExceptionFromAHandlerEndsTheLoopAtTheCaller) {
  Win32Frame app;
  auto window = std::make_shared<LoopFrame>();
  window->throwInLoop = true;
  app.setMainWindow(window);
  EXPECT_THROW(app.run(), std::runtime_error);
  EXPECT_TRUE(window->ranInLoop);
}
