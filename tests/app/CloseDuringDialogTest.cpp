// The desktop closes the main window while the new-canvas dialog runs its own loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ProgramEntry.h"
#include "ViewerFixture.h"
#include "gmpp.h"
#include "testing/Trace.h"

namespace {

using platform::testing::Driver;

// The dialog lets the system command through: the main window closes, its dialog with it, and the program
// ends with status 0. A size typed but not committed is committed as the focus leaves during the close. Once the
// dialog's loop has returned, no window hears anything more, the dialog's object is released with nothing
// left bound to a handle, and the canvas keeps the size it had.
TEST(ProgramRun, ClosingTheMainWindowWhileTheNewCanvasDialogIsOpenEndsCleanly) {
  Driver driver;
  gmpp::precisionBits = 768;
  auto window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
  HWND main = nullptr;
  HWND dialog = nullptr;
  HWND widthEdit = nullptr;
  std::weak_ptr<WindowBase> dialogObject;
  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
  driver.then([&] {
    main = window->getHwnd();
    dialog = driver.find("NewCanvas");
    ASSERT_NE(dialog, nullptr);
    dialogObject = WindowBase::find(dialog);
    for (HWND edit : driver.findAll("Edit"))
      if (GetParent(GetParent(edit)) == dialog && windowText(edit) == "640") widthEdit = edit;
    ASSERT_NE(widthEdit, nullptr);
    driver.click(widthEdit);
    driver.key(VK_END);
    driver.key(VK_BACK);
    driver.type("1");
    platform::testing::startTrace();
    driver.requestClose(main);
  });
  Win32Frame application;
  EXPECT_EQ(runMainWindow(application, window), 0);
  const std::vector<platform::testing::TracedMessage> trace = platform::testing::stopTrace();

  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(window->getHwnd(), nullptr);
  EXPECT_TRUE(dialogObject.expired());
  EXPECT_EQ(WindowBase::boundWindows(), std::vector<HWND>{});
  EXPECT_EQ(window->mainPanel->engine->getWidth(), 640);
  EXPECT_EQ(window->mainPanel->engine->getHeight(), 480);
  const auto heard = [&](HWND h, UINT message) {
    return std::any_of(trace.begin(), trace.end(), [&](const auto& m) { return m.hwnd == h && m.message == message; });
  };
  EXPECT_TRUE(heard(widthEdit, WM_CHAR));
  EXPECT_TRUE(heard(widthEdit, WM_KILLFOCUS)) << "the typed size is committed while the windows go";
  // The dialog goes before its owner, each once; no window hears anything after its end.
  std::vector<std::pair<HWND, UINT>> ends;
  std::set<HWND> gone;
  for (const auto& m : trace) {
    if (gone.count(m.hwnd)) ADD_FAILURE() << "message " << m.message << " after WM_NCDESTROY";
    if ((m.hwnd == main || m.hwnd == dialog) && (m.message == WM_DESTROY || m.message == WM_NCDESTROY))
      ends.emplace_back(m.hwnd, m.message);
    if (m.message == WM_NCDESTROY) gone.insert(m.hwnd);
  }
  EXPECT_EQ(ends, (std::vector<std::pair<HWND, UINT>>{
                      {dialog, WM_DESTROY}, {dialog, WM_NCDESTROY}, {main, WM_DESTROY}, {main, WM_NCDESTROY}}));
}

}  // namespace
