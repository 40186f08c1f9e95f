// The program's outer shell with the real message loop: the confirmed exit and the error box.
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

}  // namespace
