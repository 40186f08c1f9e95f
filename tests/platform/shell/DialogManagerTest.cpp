// Keyboard navigation of a dialog made in code, as the viewer makes its own: a class with the dialog's extra
// bytes whose procedure is DefWindowProcW (or DefDlgProcW), controls created as children.
#include "ShellFixture.h"

#include <vector>

namespace {

// okId and cancelId reuse IDOK and IDCANCEL, the ids that Enter and Escape produce in a dialog, so
// buttonCommands can match them directly.
enum { editId = 10, checkId = 11, disabledId = 12, okId = IDOK, cancelId = IDCANCEL, labelId = 13 };

// The ids of the button commands received (controls' other notifications left out).
std::vector<int> buttonCommands() {
  std::vector<int> ids;
  // Each recorded WPARAM holds the notification code in the high word and the control id in the
  // low word. Edits and check boxes also notify the parent through WM_COMMAND, so only BN_CLICKED
  // from IDOK or IDCANCEL is kept. For example, MAKEWPARAM(IDOK, BN_CLICKED) adds 1.
  for (WPARAM command : shelltest::recorded().commands)
    if (HIWORD(command) == BN_CLICKED && (LOWORD(command) == IDOK || LOWORD(command) == IDCANCEL))
      ids.push_back(LOWORD(command));
  return ids;
}

// Registers two dialog-like window classes, builds a six-control dialog from one of them and feeds
// keys through IsDialogMessageW. makeDialog must run before press, because press reads the dialog
// field.
class DialogManagerTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // PlainDialog uses the fixture's recording procedure. DefDialog goes through dialogProc, which
    // records WM_COMMAND and leaves the rest to DefDlgProcW, so default-button handling comes from
    // the dialog manager.
    for (auto [name, proc] : {std::pair{u"PlainDialog", WNDPROC(shelltest::recordingProc)},
                              std::pair{u"DefDialog", WNDPROC(dialogProc)}}) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = proc;
      // DefDlgProcW keeps its state in the window's extra bytes, so both classes reserve
      // DLGWINDOWEXTRA.
      wc.cbWndExtra = DLGWINDOWEXTRA;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      wc.lpszClassName = name;
      // The result is ignored, so a class already registered by an earlier test's SetUp does not
      // stop this one.
      RegisterClassExW(&wc);
    }
  }

  // Static so it can serve as a window procedure. It records each command's WPARAM before
  // DefDlgProcW acts on it.
  static LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) shelltest::recorded().commands.push_back(wParam);
    return DefDlgProcW(hwnd, message, wParam, lParam);
  }

  // Creates a visible child at x 10 and the given y, 120 by 22. The id travels in the HMENU
  // parameter, as it does for child windows.
  HWND control(const char16_t* cls, const char16_t* text, DWORD style, int id, int y) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, y, 120, 22, dialog,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }

  // Creation order is the Tab order. The label lacks WS_TABSTOP and the disabled button is
  // skipped, so Tab visits only the edit, check, OK and Cancel. The final pump lets creation
  // messages settle before a test sets focus.
  void makeDialog(const char16_t* cls) {
    dialog = CreateWindowExW(0, cls, u"Dialog", 0x10480000, 50, 50, 300, 260, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    edit = control(u"EDIT", u"123", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, editId, 10);
    label = control(u"STATIC", u"Label", SS_LEFT, labelId, 40);
    check = control(u"BUTTON", u"Check", WS_TABSTOP | BS_AUTOCHECKBOX, checkId, 70);
    disabled = control(u"BUTTON", u"Off", WS_TABSTOP | WS_DISABLED, disabledId, 100);
    ok = control(u"BUTTON", u"OK", WS_TABSTOP | BS_PUSHBUTTON, okId, 130);
    cancel = control(u"BUTTON", u"Cancel", WS_TABSTOP | BS_PUSHBUTTON, cancelId, 160);
    driver.pump();
  }

  // Feeds one key through IsDialogMessageW as a dialog loop does.
  void press(UINT vk, bool shift = false) {
    // Shift is held around the key so the pair reads as Shift+Tab, which moves backwards.
    if (shift) driver.keyDown(VK_SHIFT);
    driver.key(vk);
    if (shift) driver.keyUp(VK_SHIFT);
    MSG msg;
    // Drains every queued message. Those IsDialogMessageW does not take are translated and
    // dispatched, so typed characters still reach the edit.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }

  // Filled by makeDialog; they stay null in a test that never calls it.
  HWND dialog = nullptr, edit = nullptr, label = nullptr, check = nullptr, disabled = nullptr, ok = nullptr,
       cancel = nullptr;
};

// From the edit, four Tabs go to check, OK, Cancel and then wrap to the edit. Two Shift+Tabs then
// step back to Cancel and OK.
TEST_F(DialogManagerTest, tabCyclesEnabledTabStopsInCreationOrder) {
  makeDialog(u"PlainDialog");
  SetFocus(edit);
  std::vector<HWND> forward;
  for (int i = 0; i < 4; ++i) {
    press(VK_TAB);
    forward.push_back(GetFocus());
  }
  EXPECT_EQ(forward, (std::vector<HWND>{check, ok, cancel, edit}));
  press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), cancel);
  press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), ok);
  // Tab is not typed into the edit it leaves or reaches.
  EXPECT_EQ(driver.text(edit), "123");
}

// Without a default button, Enter sends IDOK wherever the focus is, even on Cancel. The record is
// cleared for each focus so every pass sees exactly one command.
TEST_F(DialogManagerTest, enterIsOkEvenOnAFocusedButtonAndEscapeIsCancel) {
  makeDialog(u"PlainDialog");
  for (HWND focus : {edit, cancel, ok}) {
    shelltest::recorded().commands.clear();
    SetFocus(focus);
    press(VK_RETURN);
    EXPECT_EQ(buttonCommands(), std::vector<int>{IDOK});
  }
  shelltest::recorded().commands.clear();
  press(VK_ESCAPE);
  EXPECT_EQ(buttonCommands(), std::vector<int>{IDCANCEL});
}

// With a default button (DefDlgProcW, or a box that answers DM_GETDEFID) Enter presses the focused push
// button, and the default border goes with the focus among the push buttons and back to the default.
TEST_F(DialogManagerTest, enterPressesTheFocusedPushButtonWhenTheDialogHasADefault) {
  makeDialog(u"DefDialog");
  // Giving OK the default style lets DefDlgProcW report it: the id in the low word and DC_HASDEFID
  // in the high word.
  SendMessageW(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(okId, DC_HASDEFID));
  // Asks each push button whether it is drawn as the default; each step expects exactly one.
  const auto bordered = [&] {
    std::vector<HWND> out;
    for (HWND b : {ok, cancel})
      if (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) out.push_back(b);
    return out;
  };
  // Each row gives the key pressed (0 for none), the focus expected after it, the button that
  // should carry the default border, and the id Enter should then send.
  struct Step {
    UINT key;
    HWND focus;
    HWND border;
    int enter;
  } steps[] = {{0, edit, ok, IDOK}, {VK_TAB, check, ok, IDOK}, {VK_TAB, ok, ok, IDOK},
               {VK_TAB, cancel, cancel, IDCANCEL}, {VK_TAB, edit, ok, IDOK}};
  SetFocus(edit);
  // Focus on check leaves the border on OK. On Cancel the border moves there and Enter sends
  // IDCANCEL. Back on the edit, the border returns to OK.
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "focus on " << driver.text(step.focus));
    if (step.key) press(step.key);
    // ASSERT ends the loop here, since the later rows depend on this focus.
    ASSERT_EQ(GetFocus(), step.focus);
    EXPECT_EQ(bordered(), std::vector<HWND>{step.border});
    shelltest::recorded().commands.clear();
    press(VK_RETURN);
    EXPECT_EQ(buttonCommands(), std::vector<int>{step.enter});
  }
}

// The edit keeps the arrow keys for itself. Among push buttons, Down and Up move to the next and
// previous button.
TEST_F(DialogManagerTest, arrowsStayInTheEditButMoveAmongButtons) {
  makeDialog(u"PlainDialog");
  SetFocus(edit);
  press(VK_DOWN);
  EXPECT_EQ(GetFocus(), edit);
  SetFocus(ok);
  press(VK_DOWN);
  EXPECT_EQ(GetFocus(), cancel);
  press(VK_UP);
  EXPECT_EQ(GetFocus(), ok);
}

// IsDialogMessageW returns false for a message addressed outside the dialog, for a null dialog and
// for a null message.
TEST_F(DialogManagerTest, messagesOfOtherWindowsAreNotTaken) {
  makeDialog(u"PlainDialog");
  HWND other = makeWindow(400, 400, 200, 150);
  MSG msg{other, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageW(dialog, &msg));
  EXPECT_FALSE(IsDialogMessageW(nullptr, &msg));
  EXPECT_FALSE(IsDialogMessageW(dialog, nullptr));
}

// A fresh DefDialog has no default and DM_GETDEFID returns 0. After DM_SETDEFID, Enter in the edit
// sends the new default, IDCANCEL.
TEST_F(DialogManagerTest, defDlgProcDefaultIdAndFocusOnActivation) {
  makeDialog(u"DefDialog");
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), 0);
  SendMessageW(dialog, DM_SETDEFID, cancelId, 0);
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(cancelId, DC_HASDEFID));
  SetFocus(edit);
  press(VK_RETURN);
  EXPECT_EQ(buttonCommands(), std::vector<int>{IDCANCEL});

  // Focus leaves with the activation and comes back to the same control.
  SetFocus(check);
  HWND other = makeWindow(400, 400, 200, 150);
  // Deactivating and reactivating the dialog must bring the focus back to the check box it left.
  SetActiveWindow(other);
  SetActiveWindow(dialog);
  EXPECT_EQ(GetFocus(), check);
  // The close box cancels.
  shelltest::recorded().commands.clear();
  // DefDlgProcW turns WM_CLOSE into an IDCANCEL command, which the pump delivers. Nothing here
  // destroys the window, so it still exists afterwards.
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  driver.pump();
  EXPECT_EQ(buttonCommands(), std::vector<int>{IDCANCEL});
  EXPECT_TRUE(IsWindow(dialog));
}

}  // namespace
