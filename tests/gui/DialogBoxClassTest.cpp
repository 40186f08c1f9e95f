// Dialogs made in code: modal and modeless, results, failures and a quit inside.
#include <gtest/gtest.h>

#include "DialogBoxClass.h"
#include "GuiTestSupport.h"

namespace {
// END_DIALOG is a private message: a script posts it with the wanted result in wParam, and
// onMessage ends the dialog with that value.
constexpr UINT END_DIALOG = WM_USER + 1;

// A dialog that, once open, plays the user's part through `script` and ends at END_DIALOG.
class ScriptedDialog : public DialogBoxClass {
 public:
  ScriptedDialog() : DialogBoxClass("Dialog") {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(uniqueClassName("Dialog"));
  }
  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    // The script runs before the refusal check below, so a refused creation would still run a set
    // script; the refused case in ResultsAndFailures gives none.
    if (message == WM_CREATE && script) script(h);
    if (message == END_DIALOG) {
      // The result is recorded before the window goes, and the tests expect doModal to return this
      // same wParam.
      endDialog(static_cast<int>(wParam));
      DestroyWindow(h);
      return 0;
    }
    // A WM_CREATE answer of -1 makes window creation fail, which the tests expect doModal to
    // report as -2 with isEnded left at 0.
    if (message == WM_CREATE && refuseCreation) return -1;
    return DefWindowProcW(h, message, wParam, lParam);
  }
  std::function<void(HWND)> script;
  bool refuseCreation = false;
};

std::shared_ptr<ScriptedDialog> dialogFor(std::function<void(HWND)> script) {
  auto dialog = std::make_shared<ScriptedDialog>();
  dialog->script = std::move(script);
  return dialog;
}

int openDialog(ScriptedDialog& dialog, HWND owner) {
  // Every dialog opens at 200,200 and is 204 by 150.
  return dialog.doModal(0x10480000, 200, 200, 204, 150, owner, nullptr);
}
}  // namespace

class DialogBoxClassTest : public GuiTest {};

TEST_F(DialogBoxClassTest, ModalLoopRefusesInputForOtherWindowsButLetsThemPaint) {
  auto owner = makeTopLevel(400, 300, "Owner");
  ASSERT_TRUE(owner);
  // The owner's own creation messages, its first paint among them, are dispatched and cleared
  // here, so saw(WM_PAINT) can only pass on a paint let through by the dialog's loop.
  pumpMessages();
  owner->received.clear();
  const int beepsBefore = driver.beeps();
  HWND focusAfterClick = nullptr;
  HWND dialogHandle = nullptr;
  auto dialog = dialogFor([&](HWND h) {
    dialogHandle = h;
    // The input is posted, not sent, so it waits in the queue and can only reach the owner through
    // the modal loop; the invalidation queues a paint that the loop must still deliver.
    PostMessageW(owner->getHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(owner->getHwnd(), WM_KEYDOWN, 'A', 0);
    PostMessageW(owner->getHwnd(), WM_CHAR, 'a', 0);
    InvalidateRect(owner->getHwnd(), nullptr, TRUE);
    // Once the owner has painted, the dialog ends.
    owner->handler = [&focusAfterClick, h](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != WM_PAINT) return false;
      focusAfterClick = GetFocus();
      PostMessageW(h, END_DIALOG, 1, 0);
      // Returning false lets Probe fall back to DefWindowProcW, which validates the window, so the
      // paint does not repeat.
      return false;
    };
  });
  EXPECT_EQ(openDialog(*dialog, owner->getHwnd()), 1);
  EXPECT_EQ(dialog->getResult(), 1);
  EXPECT_EQ(dialog->isEnded(), 1);
  EXPECT_TRUE(owner->saw(WM_PAINT));
  for (UINT refused : {WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR}) EXPECT_FALSE(owner->saw(refused)) << refused;
  // Three messages are refused but only one beep is expected: the one for the click.
  EXPECT_EQ(driver.beeps(), beepsBefore + 1);
  EXPECT_EQ(focusAfterClick, dialogHandle) << "the refused click gives the focus back to the dialog";
}

TEST_F(DialogBoxClassTest, ModelessLetsOtherWindowsWork) {
  auto owner = makeTopLevel(400, 300, "Owner");
  ASSERT_TRUE(owner);
  auto dialog = dialogFor([&](HWND h) {
    PostMessageW(owner->getHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(owner->getHwnd(), WM_KEYDOWN, 'A', 0);
    // END_DIALOG is posted after the input, so the queue hands the owner its click and key before
    // the dialog ends.
    PostMessageW(h, END_DIALOG, 0, 0);
  });
  // setModeless comes before doModal, and doModal then returns the posted 0 while the owner
  // receives the input.
  dialog->setModeless();
  EXPECT_EQ(openDialog(*dialog, owner->getHwnd()), 0);
  EXPECT_TRUE(owner->saw(WM_LBUTTONDOWN));
  EXPECT_TRUE(owner->saw(WM_KEYDOWN));
}

TEST_F(DialogBoxClassTest, ResultsAndFailures) {
  // Both 1 and 0 are tried, so a result of 0 is not taken for a failure, which returns -1 or -2.
  for (const int value : {1, 0}) {
    auto dialog = dialogFor([value](HWND h) { PostMessageW(h, END_DIALOG, value, 0); });
    EXPECT_EQ(openDialog(*dialog, nullptr), value);
    EXPECT_EQ(dialog->getResult(), value);
    EXPECT_EQ(openDialog(*dialog, nullptr), -1) << "one object runs one dialog";
  }
  // No script, so WM_CREATE only refuses.
  auto refused = dialogFor(nullptr);
  refused->refuseCreation = true;
  EXPECT_EQ(openDialog(*refused, nullptr), -2);
  EXPECT_EQ(refused->isEnded(), 0);
}

TEST_F(DialogBoxClassTest, QuitEndsTheDialogAndReachesTheApplicationLoop) {
  // The quit is posted from inside WM_CREATE: the test expects doModal to return 0 and the quit,
  // code 7, to be still waiting in the queue for the application loop.
  auto dialog = dialogFor([](HWND) { PostQuitMessage(7); });
  EXPECT_EQ(openDialog(*dialog, nullptr), 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  // END_DIALOG never came, so the dialog's window may still exist and is destroyed here.
  if (dialog->getHwnd()) DestroyWindow(dialog->getHwnd());
}
