// The program's outer shell with the real message loop: the confirmed exit, the error box and a start whose
// windows cannot be made.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ProgramEntry.h"
#include "ViewerFixture.h"
#include "gmpp.h"

namespace {

using platform::testing::Driver;

TEST(ProgramRun, ExitAnsweredYesEndsTheLoopAndTheEntryReturnsZero) {
  Driver driver;
  gmpp::precisionBits = 768;
  auto window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
  std::string question;
  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "Exit"); });
  driver.then([&] {
    const HWND box = platform::testing::openMessageBox();
    ASSERT_NE(box, nullptr);
    question = platform::testing::messageBoxText(box);
    platform::testing::pressMessageBoxButton(driver, IDYES);
  });
  Win32Frame application;
  EXPECT_EQ(runMainWindow(application, window), 0);
  EXPECT_EQ(question, "終了しますか？");
  EXPECT_EQ(window->getHwnd(), nullptr);
}

// A main window whose creation fails with an ordinary exception.
class FailingWindow : public Frame {
 public:
  FailingWindow() : Frame("Failing") {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName("FailingWindow");
  }
  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) throw std::runtime_error("the canvas is gone");
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

TEST(ProgramRun, AnExceptionIsShownInTheInternalErrorBox) {
  Driver driver;
  Box seen;
  driver.then([&] {
    const HWND box = platform::testing::openMessageBox();
    ASSERT_NE(box, nullptr);
    seen = {driver.text(box), platform::testing::messageBoxText(box)};
    platform::testing::pressMessageBoxButton(driver, IDOK);
  });
  Win32Frame application;
  EXPECT_EQ(runMainWindow(application, std::make_shared<FailingWindow>()), 0);
  EXPECT_EQ(seen.caption, "Interenal Error");
  EXPECT_EQ(seen.text, "the canvas is gone");
}

// Wherever in the tree of windows a child cannot be made, the start ends with a message and status 1,
// before any message loop.
TEST(ProgramRun, AChildWindowThatCannotBeMadeEndsTheStartWithStatusOne) {
  const char* const refusedClasses[] = {"msctls_statusbar32", "MainPanel", "GraphicFrame",
                                        "msctls_updown32",    "EDIT",      "BUTTON"};
  for (const char* refused : refusedClasses) {
    SCOPED_TRACE(refused);
    Driver driver;
    driver.refuseChildWindows(refused);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(programEntry({"quorvex"}), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quorvex: the main window or one of its controls could not be created\n");
  }
}

}  // namespace
