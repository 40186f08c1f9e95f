// The program's outer shell with the real message loop: the confirmed exit, the error box and a start whose
// windows cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "ProgramEntry.h"
#include "ViewerFixture.h"
#include "gmpp.h"
#include "testing/Trace.h"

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

// The viewer whose File > Save fails as it did in a working folder that had been removed.
class FailingSaveViewer : public myMainWindow {
 public:
  FailingSaveViewer() : myMainWindow("Quorvex", "quorvex") {}
  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == static_cast<UINT>(FILE::SAVE))
      throw std::filesystem::filesystem_error("cannot get current path",
                                              std::make_error_code(std::errc::no_such_file_or_directory));
    return myMainWindow::onMessage(hwnd, message, wParam, lParam);
  }
};

// The box is over the main window; after it the program ends as a program does, through its static objects'
// destruction: with status 0, every window gone before, none after the main window, none hearing anything after
// its end.
TEST(ProgramRun, AnExceptionInTheLoopIsShownAndThenEveryWindowGoesBeforeTheProgramEnds) {
  const std::string failed = inChildToItsExit([] {
    static Driver driver;  // the layer lives on into the static objects' end, as in the program
    Findings findings;
    Box seen;
    HWND main = nullptr;
    HWND boxOwner = nullptr;
    {
      auto window = std::make_shared<FailingSaveViewer>();
      driver.then([&] {
        main = window->getHwnd();
        platform::testing::startTrace();
        platform::testing::chooseMenuItem(driver, main, "File", "Save");
      });
      driver.then([&] {
        const HWND box = platform::testing::openMessageBox();
        if (box) seen = {driver.text(box), platform::testing::messageBoxText(box)};
        boxOwner = GetWindow(box, GW_OWNER);
        platform::testing::pressMessageBoxButton(driver, IDOK);
      });
      Win32Frame application;
      findings.check(runMainWindow(application, window) == 0, "the entry's status is not 0");
    }
    const std::vector<platform::testing::TracedMessage> trace = platform::testing::stopTrace();
    findings.check(seen.caption == "Interenal Error", "no \"Interenal Error\" box");
    findings.check(seen.text.find("cannot get current path") != std::string::npos, "the box does not give the reason");
    findings.check(boxOwner == main, "the box is not over the main window");
    findings.check(WindowBase::boundWindows().empty(), "windows are still bound to objects");
    std::set<HWND> heard, gone;
    bool heardAfterItsEnd = false, outlivedTheMainWindow = false;
    for (const auto& m : trace) {
      heardAfterItsEnd |= gone.count(m.hwnd) > 0;
      outlivedTheMainWindow |= gone.count(main) > 0;
      heard.insert(m.hwnd);
      if (m.message == WM_NCDESTROY) gone.insert(m.hwnd);
    }
    findings.check(gone.count(main), "the main window was not destroyed");
    findings.check(heard == gone, "a window was never destroyed");
    findings.check(!heardAfterItsEnd, "a window heard a message after its end");
    findings.check(!outlivedTheMainWindow, "a window outlived the main window");
    return findings.failed;
  });
  EXPECT_EQ(failed, "");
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
