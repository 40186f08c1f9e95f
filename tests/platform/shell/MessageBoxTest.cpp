// MessageBoxW as the user meets it: its buttons and keys, its modality and its own loop.
#include "ShellFixture.h"

#include <string>

using platform::testing::messageBoxText;
using platform::testing::openMessageBox;
using platform::testing::pressMessageBoxButton;

namespace {

// Empty subclass, so these tests get ShellTest's window class, its reset recording and its driver
// under their own name.
class MessageBoxTest : public shelltest::ShellTest {};

// Each case queues one step that acts on the open box, and a second step when that action must not
// end it. It then calls MessageBoxW, whose loop runs those steps, and checks the answer it
// returns.
TEST_F(MessageBoxTest, answersByButtonKeyAndCloseBox) {
  enum Action { PressOk, PressYes, PressNo, Enter, Escape, Close, TabEnter };
  struct Case {
    UINT type;
    Action action;
    int answer;  // 0: the box stays open and is then answered with No
  } cases[] = {
      {MB_OK, PressOk, IDOK},       {MB_OK, Enter, IDOK},        {MB_OK, Escape, IDOK},
      {MB_OK, Close, IDOK},         {MB_YESNO, PressYes, IDYES}, {MB_YESNO, PressNo, IDNO},
      {MB_YESNO, Enter, IDYES},     {MB_YESNO, Escape, 0},       {MB_YESNO, Close, 0},
      {MB_YESNO | MB_DEFBUTTON2, Enter, IDNO},
      // Enter presses the push button that has the focus.
      {MB_YESNO, TabEnter, IDNO},   {MB_YESNO | MB_DEFBUTTON2, TabEnter, IDYES}, {MB_OK, TabEnter, IDOK},
  };
  // One owner serves every case, because each case ends with no box open, so the next case starts
  // from the same state.
  HWND owner = makeWindow();
  for (const Case& c : cases) {
    // Type and action print as numbers: MB_YESNO | MB_DEFBUTTON2 with TabEnter shows as "type 260
    // action 6" (4 + 256, and the seventh enumerator).
    SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << c.action);
    // The lambda holds c by reference. That is sound only because it runs inside this iteration's
    // MessageBoxW call, before the loop moves on to the next case.
    driver.then([&] {
      ASSERT_NE(openMessageBox(), nullptr);
      switch (c.action) {
        case PressOk: pressMessageBoxButton(driver, IDOK); break;
        case PressYes: pressMessageBoxButton(driver, IDYES); break;
        case PressNo: pressMessageBoxButton(driver, IDNO); break;
        case Enter: driver.key(VK_RETURN); break;
        case Escape: driver.key(VK_ESCAPE); break;
        case Close: driver.requestClose(openMessageBox()); break;
        // Tab moves the focus off the default button, so Enter answers with the other one. Plain
        // Yes/No gives No, DEFBUTTON2 wraps round to Yes, and a lone OK stays on OK.
        case TabEnter:
          driver.key(VK_TAB);
          driver.key(VK_RETURN);
          break;
      }
    });
    // Escape and the close request must not answer a Yes/No box, so a follow-up step checks that
    // the box is still open and answers it with No. That is why the expected answer below maps 0
    // to IDNO.
    if (c.answer == 0)
      driver.then([&] {
        ASSERT_NE(openMessageBox(), nullptr) << "a Yes/No box has no cancel answer";
        // No OK button exists on a Yes/No box, so the press is expected to report failure and
        // leave the box open.
        EXPECT_FALSE(pressMessageBoxButton(driver, IDOK));
        pressMessageBoxButton(driver, IDNO);
      });
    // This call blocks in the box's own loop, which runs the queued steps; it returns only when
    // one of them has answered.
    int answer = MessageBoxW(owner, u"Question?", u"Caption", c.type);
    EXPECT_EQ(answer, c.answer == 0 ? IDNO : c.answer);
    EXPECT_EQ(openMessageBox(), nullptr);
  }
}

// Values seen while the box is open are stored in locals and asserted only after MessageBoxW
// returns, since the box's loop is still running when they are read.
TEST_F(MessageBoxTest, ownerTakesNoInputWhileOpenOtherWindowsRepaint) {
  HWND owner = makeWindow(0, 0, 400, 300);
  HWND other = makeWindow(500, 0, 300, 200);
  // Handles the two windows' pending messages first, so the paints counted later come from the
  // invalidation below.
  driver.pump();
  std::string caption;
  std::string text;
  bool ownerEnabled = true;
  int paintsBefore = 0;
  driver.then([&] {
    HWND box = openMessageBox();
    caption = driver.text(box);
    text = messageBoxText(box);
    ownerEnabled = IsWindowEnabled(owner);
    paintsBefore = shelltest::recorded().paints;
    // Invalidating the other window gives the box's loop a paint to dispatch, while the click
    // tests that the disabled owner gives no input.
    InvalidateRect(other, nullptr, TRUE);
    driver.click(owner, POINT{10, 10});
  });
  driver.then([&] {
    EXPECT_GT(shelltest::recorded().paints, paintsBefore) << "the box's loop must dispatch paints";
    EXPECT_NE(openMessageBox(), nullptr) << "a click on the owner must not end the box";
    pressMessageBoxButton(driver, IDOK);
  });
  // UTF-8 of the caption and text the program converts: Japanese must pass through intact.
  std::u16string japanese = u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8";
  EXPECT_EQ(MessageBoxW(owner, japanese.c_str(), u"Version", MB_OK), IDOK);
  EXPECT_EQ(caption, "Version");
  EXPECT_EQ(text, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88");
  // The owner is disabled while the box is open, then enabled and active again once it has closed.
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // recordingProc records every WM_COMMAND, so an empty list shows the owner received none.
  EXPECT_TRUE(shelltest::recorded().commands.empty());
}

TEST_F(MessageBoxTest, aDisabledOwnerAndItsChildrenIgnoreClicksKeysAndCloseRequests) {
  HWND owner = makeWindow(0, 0, 400, 300);
  // A press on this child would send WM_COMMAND id 7 to the owner, which the final empty-commands
  // check would catch.
  HWND button = CreateWindowExW(0, u"BUTTON", u"Go", WS_CHILD | WS_VISIBLE, 20, 20, 80, 24, owner,
                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
  driver.pump();
  HWND box = nullptr;
  driver.then([&] {
    box = openMessageBox();
    driver.click(button);
    // A close request sent to the disabled owner must not destroy it; the IsWindow check after the
    // box returns proves this.
    driver.requestClose(owner);
  });
  driver.then([&] {
    EXPECT_EQ(GetActiveWindow(), box) << "a click on the owner brings the box forward";
    EXPECT_TRUE(IsChild(box, GetFocus()));
    // Alt is held around F4 so that the box receives Alt+F4.
    driver.keyDown(VK_MENU);
    driver.key(VK_F4);
    driver.keyUp(VK_MENU);
  });
  driver.then([&] {
    EXPECT_EQ(openMessageBox(), box) << "a Yes/No box has no cancel answer, so Alt+F4 leaves it open";
    pressMessageBoxButton(driver, IDNO);
  });
  EXPECT_EQ(MessageBoxW(owner, u"Leave?", u"Question", MB_YESNO), IDNO);
  EXPECT_TRUE(IsWindow(owner));
  EXPECT_TRUE(shelltest::recorded().commands.empty()) << "the owner's button must not have been pressed";
}

TEST_F(MessageBoxTest, aYesNoBoxShowsItsCloseBoxDisabledAndAClickOnItDoesNothing) {
  // Packs a system colour as 0xRRGGBB so it can be compared with snapshot pixels. A COLORREF of
  // 0x00112233 (R 0x33, G 0x22, B 0x11) becomes 0x332211.
  auto screenColour = [](int index) {
    const COLORREF c = GetSysColor(index);
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  };
  struct Ink {
    int dark = 0;
    int grey = 0;
  };
  // The cross inside the close box, which sits 2 pixels from the caption's top right corner; then a click on
  // it, which closes an OK box and leaves a Yes/No box open.
  auto closeBoxInk = [&](UINT type) {
    Ink ink;
    driver.then([&] {
      HWND box = openMessageBox();
      const platform::testing::Snapshot shot = driver.snapshot(box);
      const RECT outer = driver.windowRect(box);
      // The left border width: the gap between the client and the window left edges.
      const int frame = driver.clientRect(box).left - outer.left;
      // The close box is taken as 16 pixels wide, with its right edge 2 pixels inside the frame. A
      // 300-pixel-wide shot with a 4-pixel frame gives the corner (278, 6).
      const POINT corner{shot.width - frame - 2 - 16, frame + 2};
      // Samples the inner 10 by 10 square (3 to 12 pixels in), so 100 pixels in all, counting
      // those in button-text colour and those in grey-text colour.
      for (int y = corner.y + 3; y < corner.y + 13; ++y)
        for (int x = corner.x + 3; x < corner.x + 13; ++x) {
          ink.dark += shot.at(x, y) == screenColour(COLOR_BTNTEXT);
          ink.grey += shot.at(x, y) == screenColour(COLOR_GRAYTEXT);
        }
      // Clicks the centre of the close box, turning snapshot coordinates into screen coordinates
      // by adding the window's top-left corner.
      driver.click(POINT{outer.left + corner.x + 8, outer.top + corner.y + 8});
    });
    if (type == MB_YESNO)
      driver.then([&] {
        ASSERT_NE(openMessageBox(), nullptr) << "the disabled close box closed the box";
        pressMessageBoxButton(driver, IDNO);
      });
    EXPECT_EQ(MessageBoxW(nullptr, u"Question?", u"Caption", type), type == MB_YESNO ? IDNO : IDOK);
    return ink;
  };
  const Ink ok = closeBoxInk(MB_OK);
  const Ink yesNo = closeBoxInk(MB_YESNO);
  // Each threshold asks for more than 10 of the 100 sampled pixels.
  EXPECT_GT(ok.dark, 10);
  EXPECT_EQ(ok.grey, 0);
  EXPECT_EQ(yesNo.dark, 0);
  EXPECT_GT(yesNo.grey, 10);
}

TEST_F(MessageBoxTest, quitMetInsideTheBoxIsPostedAgain) {
  // The quit is posted from inside the box's loop. The box then returns 0, and the WM_QUIT with
  // exit code 5 must be posted again so the outer GetMessageW below still sees it.
  driver.then([&] { PostQuitMessage(5); });
  EXPECT_EQ(MessageBoxW(nullptr, u"Working", u"Box", MB_OK), 0);
  MSG msg{};
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageBoxTest, longTextWrapsWithinABoundedWidth) {
  std::u16string longText;
  // Forty copies of "word " give 200 characters on one line, far wider than the 520-pixel bound
  // unless wrapped.
  for (int i = 0; i < 40; ++i) longText += u"word ";
  RECT shortBox{}, longBox{};
  driver.then([&] {
    GetWindowRect(openMessageBox(), &shortBox);
    pressMessageBoxButton(driver, IDOK);
  });
  MessageBoxW(nullptr, u"Short", u"Box", MB_OK);
  driver.then([&] {
    GetWindowRect(openMessageBox(), &longBox);
    pressMessageBoxButton(driver, IDOK);
  });
  MessageBoxW(nullptr, longText.c_str(), u"Box", MB_OK);
  EXPECT_LT(longBox.right - longBox.left, 520);
  // The long box must be narrower than 520 pixels, yet more than 20 pixels taller than the short
  // one, which shows the text wrapped onto more lines.
  EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top + 20);
}

TEST_F(MessageBoxTest, staleOwnerGivesZero) {
  HWND owner = makeWindow();
  // After destruction the handle is stale, so MessageBoxW must return 0 instead of showing a box.
  DestroyWindow(owner);
  EXPECT_EQ(MessageBoxW(owner, u"Text", u"Box", MB_OK), 0);
}

}  // namespace
