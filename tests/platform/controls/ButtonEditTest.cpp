// BUTTON, EDIT and STATIC driven through their window procedures.
#include "ControlsFixture.h"

#include <algorithm>
#include <cstdlib>

#include "testing/ShellDriver.h"

namespace {

using Buttons = ControlsTest;

// Each case makes a fresh button with ID 266, clicks it twice and destroys it, so the notice list
// and the check state start empty every time.
TEST_F(Buttons, clickTogglesOnlyTheAutoCheckBoxAndAlwaysReportsBnClicked) {
  struct Case {
    DWORD style;
    int afterOne;
    int afterTwo;
  };
  // Only BS_AUTOCHECKBOX changes on a click: it goes to checked, then back to unchecked.
  // BS_CHECKBOX and the push button still read BST_UNCHECKED after both clicks.
  for (Case c : {Case{BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED}, Case{BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
                 Case{BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED}}) {
    SCOPED_TRACE(c.style);
    notices.clear();
    HWND button = child(u"BUTTON", u"Go", c.style, 10, 10, 80, 24, 266);
    ASSERT_TRUE(button);
    // click sends WM_LBUTTONDOWN and WM_LBUTTONUP at client point (5, 5) straight to the button.
    // The up lands inside the 80 × 24 button, so it counts as a click.
    click(button, 5, 5);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), c.afterOne);
    click(button, 5, 5);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), c.afterTwo);
    auto clicks = noticesOf(WM_COMMAND);
    // One report per click, whatever the style. LOWORD of wParam is the ID 266, HIWORD is
    // BN_CLICKED, and lParam is the button's own handle.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(266, BN_CLICKED));
    EXPECT_EQ(clicks[0].lParam, reinterpret_cast<LPARAM>(button));
    DestroyWindow(button);
  }
}

// The press alone must give the box both the focus and the capture. The release at x = 200 falls
// outside the 80-pixel width, so it only ends the capture; the second release comes with no
// capture held.
TEST_F(Buttons, pressTakesFocusAndReleaseOutsideOrCapturelessDoesNothing) {
  HWND box = child(u"BUTTON", u"Check", BS_AUTOCHECKBOX, 10, 10, 80, 24);
  press(box, 5, 5);
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(GetCapture(), box);
  release(box, 200, 5);  // dragged off before releasing
  EXPECT_EQ(GetCapture(), nullptr);
  release(box, 5, 5);  // a stray release without a press
  EXPECT_TRUE(noticesOf(WM_COMMAND).empty());
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Buttons, spaceClicksAndCheckStateIsSettable) {
  HWND box = child(u"BUTTON", u"Check", BS_AUTOCHECKBOX, 10, 10, 80, 24);
  // BM_SETCHECK sets the state directly; the one WM_COMMAND counted below comes from the Space
  // press, so setting the state reports nothing.
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(box, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(box, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(noticesOf(WM_COMMAND).size(), 1u);
  EXPECT_EQ(SendMessageW(box, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
}

TEST_F(Buttons, spaceOnAFocusedPushButtonPressesOnKeyDownAndClicksOnKeyUp) {
  HWND button = child(u"BUTTON", u"ReCalc", BS_PUSHBUTTON, 10, 10, 80, 24, 266);
  SetFocus(button);
  // Two key-downs with no key-up stand for a held key repeating. The button must look pushed but
  // report nothing until the key comes up, and then report once rather than once per repeat.
  driver.keyDown(VK_SPACE);
  driver.keyDown(VK_SPACE);  // the key's repeat
  driver.pump();
  EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(noticesOf(WM_COMMAND).empty());
  driver.keyUp(VK_SPACE);
  driver.pump();
  EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  auto clicks = noticesOf(WM_COMMAND);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(266, BN_CLICKED));
  // A release whose press went elsewhere clicks nothing.
  driver.keyUp(VK_SPACE);
  driver.pump();
  EXPECT_EQ(noticesOf(WM_COMMAND).size(), 1u);
}

// The parent destroys the button while it handles the BN_CLICKED sent during the release. The
// click must return normally, and the handle must then no longer be a window.
TEST_F(Buttons, parentMayDestroyTheButtonFromItsClickHandler) {
  HWND button = child(u"BUTTON", u"OK", BS_PUSHBUTTON, 10, 10, 80, 24, 256);
  onNotice = [&](UINT message, WPARAM, LPARAM) {
    if (message == WM_COMMAND) DestroyWindow(button);
  };
  click(button, 5, 5);
  EXPECT_FALSE(IsWindow(button));
}

using Edits = ControlsTest;

// Each UTF-16 unit goes as its own WM_CHAR, so a character outside the BMP arrives as two
// messages; control characters such as \b are sent the same way.
void type(HWND edit, const std::u16string& units) {
  for (char16_t unit : units) SendMessageW(edit, WM_CHAR, unit, 0);
}
// Sends only WM_KEYDOWN, with no WM_CHAR or WM_KEYUP; that is enough for the navigation and Delete
// keys.
void key(HWND edit, WPARAM vk) { SendMessageW(edit, WM_KEYDOWN, vk, 0); }

TEST_F(Edits, typingAndEditingKeys) {
  HWND edit = child(u"EDIT", u"", ES_AUTOHSCROLL, 10, 10, 120, 22);
  SetFocus(edit);
  type(edit, u"1234");
  EXPECT_EQ(text(edit), u"1234");
  // Starting from "1234": Home then Delete drops the "1", End then Backspace drops the "4", and
  // "5" gives "235". Left puts the caret before the "5", so "x" makes "23x5".
  key(edit, VK_HOME);
  key(edit, VK_DELETE);
  key(edit, VK_END);
  type(edit, u"\b5");
  key(edit, VK_LEFT);
  type(edit, u"x");
  EXPECT_EQ(text(edit), u"23x5");
  // Ω (one unit) and 𝄞 (a surrogate pair): Backspace takes the pair as one character.
  type(edit, u"\u03A9\U0001D11E");
  // The caret sits after "x", so the text is "23xΩ𝄞5" until this Backspace removes both units of
  // the pair.
  type(edit, u"\b");
  EXPECT_EQ(text(edit), u"23x\u03A95");
  // Tab, Enter and Escape are left to the dialog manager.
  type(edit, u"\t\r\x1b");
  EXPECT_EQ(text(edit), u"23x\u03A95");
}

TEST_F(Edits, selectAllThenTypeReplacesAndSetTextResets) {
  HWND edit = child(u"EDIT", u"50", ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER, 10, 10, 80, 22, 770, WS_EX_CLIENTEDGE);
  EXPECT_EQ(text(edit), u"50");
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, 0xFFFF);  // end beyond the length means the end
  // EM_GETSEL must overwrite both starting values, so a message that writes nothing fails both
  // checks.
  DWORD start = 1, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
  type(edit, u"7");
  EXPECT_EQ(text(edit), u"7");
  EXPECT_EQ(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"300.7")), TRUE);
  EXPECT_EQ(text(edit), u"300.7");
  // A selection inside the text is replaced by what is typed.
  SendMessageW(edit, EM_SETSEL, 2, 5);
  // Units 2 to 5 of "300.7" are "0.7"; replacing them with "1" leaves "301".
  type(edit, u"1");
  EXPECT_EQ(text(edit), u"301");
  // The edge styles take non-client space.
  RECT client{}, window{};
  GetClientRect(edit, &client);
  GetWindowRect(edit, &window);
  EXPECT_LT(client.right, window.right - window.left);
}

// No pump runs between SetFocus and the checks, so each notice has to be sent while the focus
// moves. Both notices carry the ID 770 in the low word.
TEST_F(Edits, focusNotificationsArriveInsideSetFocus) {
  HWND edit = child(u"EDIT", u"5", 0, 10, 10, 80, 22, 770);
  SetFocus(edit);
  auto afterSet = noticesOf(WM_COMMAND);
  ASSERT_EQ(afterSet.size(), 1u);
  EXPECT_EQ(afterSet[0].wParam, MAKEWPARAM(770, EN_SETFOCUS));
  notices.clear();
  SetFocus(nullptr);
  auto afterKill = noticesOf(WM_COMMAND);  // already there when SetFocus returns
  ASSERT_EQ(afterKill.size(), 1u);
  EXPECT_EQ(afterKill[0].wParam, MAKEWPARAM(770, EN_KILLFOCUS));
  EXPECT_EQ(afterKill[0].lParam, reinterpret_cast<LPARAM>(edit));
}

TEST_F(Edits, changesAreReportedAndTheParentMayRewriteTheTextMeanwhile) {
  HWND edit = child(u"EDIT", u"", 0, 10, 10, 80, 22, 770);
  SetFocus(edit);
  // A parent that commits on every change, as a spin box does on leaving the field.
  onNotice = [&](UINT message, WPARAM wParam, LPARAM) {
    // The hook rewrites only once the text reads "99". The EN_CHANGE that the rewrite itself sends
    // finds "16384" and does nothing, so the handler does not loop.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && text(edit) == u"99")
      SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"16384"));
  };
  type(edit, u"99");
  // The text set inside the notification is what remains once typing returns.
  EXPECT_EQ(text(edit), u"16384");
  size_t changes = 0;
  for (const Notice& n : noticesOf(WM_COMMAND)) changes += HIWORD(n.wParam) == EN_CHANGE;
  EXPECT_EQ(changes, 3u);  // "9", "99", and the rewrite
}

// Reads both ends through EM_GETSEL's out-pointers; for a bare caret, start and end are equal.
std::pair<DWORD, DWORD> selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Each case resets the text to "hello world", sets the selection and the clipboard, then queues
// the chord through the driver to the focused edit. Ctrl+letter chords also carry the character
// the letter types; Insert and Delete chords carry 0.
TEST_F(Edits, clipboardKeys) {
  struct Case {
    const char* name;
    DWORD start, end;  // the selection the keys find
    UINT modifier, vk;
    char16_t character;  // what the key types
    const char16_t* clipboardBefore;
    const char16_t* text;
    const char16_t* clipboard;
  };
  // Copy and cut take the selected units: 0 to 5 is "hello" and 0 to 6 is "hello ". Shift+Delete
  // at a bare caret at 5 removes the "o" before it and copies nothing. The two-line paste adds
  // only "!". The empty paste leaves the selected "hello" in place.
  const Case cases[] = {
      {"Ctrl+C", 0, 5, VK_CONTROL, 'C', 0x03, u"old", u"hello world", u"hello"},
      {"Ctrl+Insert", 6, 11, VK_CONTROL, VK_INSERT, 0, u"old", u"hello world", u"world"},
      {"Ctrl+C without a selection", 3, 3, VK_CONTROL, 'C', 0x03, u"old", u"hello world", u"old"},
      {"Ctrl+X", 0, 6, VK_CONTROL, 'X', 0x18, u"old", u"world", u"hello "},
      {"Shift+Delete", 0, 6, VK_SHIFT, VK_DELETE, 0, u"old", u"world", u"hello "},
      {"Shift+Delete without a selection", 5, 5, VK_SHIFT, VK_DELETE, 0, u"old", u"hell world", u"old"},
      {"Ctrl+V of two lines", 11, 11, VK_CONTROL, 'V', 0x16, u"!\r\nnext", u"hello world!", u"!\r\nnext"},
      {"Shift+Insert over a selection", 0, 5, VK_SHIFT, VK_INSERT, 0, u"\U0001D11E", u"\U0001D11E world",
       u"\U0001D11E"},
      {"Ctrl+V of an empty clipboard", 0, 5, VK_CONTROL, 'V', 0x16, u"", u"hello world", u""},
  };
  HWND edit = child(u"EDIT", u"", ES_AUTOHSCROLL, 10, 10, 200, 22);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowTextW(edit, u"hello world");
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, c.start, c.end);
    driver.screen().setClipboardText(c.clipboardBefore);
    driver.keyDown(c.modifier);
    driver.keyDown(c.vk, c.character);
    driver.keyUp(c.vk);
    driver.keyUp(c.modifier);
    driver.pump();
    EXPECT_EQ(text(edit), c.text);
    // Both the text and the clipboard are checked in every case, so a copy must leave the text
    // alone and a delete must not touch the clipboard.
    EXPECT_EQ(driver.screen().clipboardText(), c.clipboard);
  }
}

TEST_F(Edits, clipboardMessagesHonourTheLimitAndReadOnlyOnlyCopies) {
  HWND edit = child(u"EDIT", u"12345", 0, 10, 10, 120, 22);
  // In "12345", units 1 to 3 are "23". WM_CLEAR deletes them without copying and leaves the caret
  // at 1, where WM_PASTE puts "23" back.
  SendMessageW(edit, EM_SETSEL, 1, 3);
  SendMessageW(edit, WM_COPY, 0, 0);
  EXPECT_EQ(driver.screen().clipboardText(), u"23");
  SendMessageW(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(text(edit), u"145");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text(edit), u"12345");
  SendMessageW(edit, EM_SETSEL, 0, 2);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(text(edit), u"345");
  EXPECT_EQ(driver.screen().clipboardText(), u"12");

  // A paste beyond the limit takes what fits.
  SendMessageW(edit, EM_LIMITTEXT, 5, 0);
  // With a limit of 5 and three units present, the caret at the end has room for two more, so only
  // "67" of "6789" goes in.
  SendMessageW(edit, EM_SETSEL, 3, 3);
  driver.screen().setClipboardText(u"6789");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text(edit), u"34567");

  // Read-only: WM_CUT still copies the selected "3" but removes nothing, and WM_PASTE and WM_CLEAR
  // leave the text as it was.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  SendMessageW(edit, EM_SETSEL, 0, 1);
  SendMessageW(edit, WM_CUT, 0, 0);
  SendMessageW(edit, WM_PASTE, 0, 0);
  SendMessageW(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(text(edit), u"34567");
  EXPECT_EQ(driver.screen().clipboardText(), u"3");
}

// Typing or a paste that the limit cuts beeps and reports EN_MAXTEXT before the change, as the system's edit does;
// a paste keeps what fits. What fits whole is neither.
TEST_F(Edits, textCutByTheLimitBeepsAndIsReported) {
  struct Case {
    const char* name;
    const char16_t* before;
    const char16_t* pasted;  // put in with Ctrl+V; null: "x" typed
    const char16_t* after;
    bool cut;
  };
  // The limit is 5 in every case. A pasted "67" fits "345" whole. "6789", or any addition to a
  // five-unit text, is cut, and each cut case expects exactly one beep.
  const Case cases[] = {
      {"a paste beyond the limit", u"345", u"6789", u"34567", true},
      {"a paste that fits", u"345", u"67", u"34567", false},
      {"a paste into a full field", u"34567", u"6", u"34567", true},
      {"typing into a full field", u"34567", nullptr, u"34567", true},
      {"typing that fits", u"345", nullptr, u"345x", false},
  };
  HWND edit = child(u"EDIT", u"", 0, 10, 10, 120, 22, 770);
  SendMessageW(edit, EM_LIMITTEXT, 5, 0);
  SetFocus(edit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowTextW(edit, c.before);
    // The caret goes to index 5; the expected results put every insertion at the end, including
    // for the three-unit texts.
    SendMessageW(edit, EM_SETSEL, 5, 5);
    if (c.pasted) driver.screen().setClipboardText(c.pasted);
    notices.clear();
    const int beeps = driver.beeps();
    // The \x16 unit is the character Ctrl+V types in clipboardKeys, so the paste arrives through
    // WM_CHAR just as typing does.
    type(edit, c.pasted ? u"\x16" : u"x");
    EXPECT_EQ(text(edit), c.after);
    EXPECT_EQ(driver.beeps() - beeps, c.cut ? 1 : 0);
    const std::vector<Notice> reports = noticesOf(WM_COMMAND);
    // In a cut case, EN_MAXTEXT must be the first WM_COMMAND. In the other cases, the first
    // report, if there is one, must be something else.
    EXPECT_EQ(!reports.empty() && reports.front().wParam == MAKEWPARAM(770, EN_MAXTEXT), c.cut);
  }
}

TEST_F(Edits, undoTakesBackTheLastRunAndASecondUndoRedoes) {
  HWND edit = child(u"EDIT", u"hello world", 0, 10, 10, 120, 22);
  SetFocus(edit);
  EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  SendMessageW(edit, EM_SETSEL, 11, 11);
  type(edit, u"\babc");  // one run: the deleted "d" and the typed "abc"
  EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  type(edit, u"\x1a");  // Ctrl+Z
  EXPECT_EQ(text(edit), u"hello world");
  // The first undo restores the "d" and selects it (10 to 11). The second undo puts "abc" back and
  // selects those three units (10 to 13).
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{10}, DWORD{11}));
  EXPECT_TRUE(SendMessageW(edit, WM_UNDO, 0, 0));
  EXPECT_EQ(text(edit), u"hello worlabc");
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{10}, DWORD{13}));
  // Typing elsewhere starts a new run.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  // "X" typed at index 0 starts its own run, so the undo removes only the "X".
  type(edit, u"X");
  SendMessageW(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(text(edit), u"hello worlabc");
  // A new text cannot be undone.
  SetWindowTextW(edit, u"7");
  EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessageW(edit, WM_UNDO, 0, 0));
  EXPECT_EQ(text(edit), u"7");
  // What is typed after an undo is a change of its own, not more of the undone run.
  type(edit, u"ab");
  type(edit, u"\x1a");
  // "ab" has just been undone back to "7". The "x" is then undone on its own, leaving "7".
  type(edit, u"x");
  type(edit, u"\x1a");
  EXPECT_EQ(text(edit), u"7");
}

// Each case builds a fresh edit holding "hello", sets the selection, types, loads the clipboard
// and clears the focus, then right-clicks at client point (30, 8). The callback passed to
// driver.then holds the checks expected while the menu is open, and shown proves it ran.
TEST_F(Edits, contextMenuGreysWhatCannotBeDoneAndDoesTheChosenRow) {
  using platform::testing::clickMenuItem;
  using platform::testing::greyedMenuItems;
  using platform::testing::openMenus;
  using Texts = std::vector<std::string>;
  struct Case {
    const char* name;
    DWORD start, end;
    const char16_t* typed;  // after the selection is set
    bool readOnly;
    const char16_t* clipboardBefore;
    Texts greyed;
    const char* choose;  // null: Escape
    const char16_t* text;
    const char16_t* clipboard;
    std::pair<DWORD, DWORD> selection;
  };
  // With a bare caret, an empty clipboard and nothing to undo, only Select All is live, and it
  // selects 0 to 5. Selecting all greys Select All. Undo takes "hello!" back to "hello". Pasting
  // "EL" over units 1 to 4 gives "hELo" with the caret at 3.
  const Case cases[] = {
      {"caret only", 5, 5, u"", false, u"", {"Undo", "Cut", "Copy", "Paste", "Delete"}, "Select All", u"hello", u"",
       {0, 5}},
      {"all selected", 0, 5, u"", false, u"x", {"Undo", "Select All"}, "Cut", u"", u"hello", {0, 0}},
      {"after typing", 5, 5, u"!", false, u"x", {"Cut", "Copy", "Delete"}, "Undo", u"hello", u"x", {5, 5}},
      {"part selected", 1, 4, u"", false, u"EL", {"Undo"}, "Paste", u"hELo", u"EL", {3, 3}},
      {"delete", 0, 1, u"", false, u"x", {"Undo"}, "Delete", u"ello", u"x", {0, 0}},
      {"read-only", 0, 2, u"", true, u"x", {"Undo", "Cut", "Paste", "Delete"}, "Copy", u"hello", u"he", {0, 2}},
      {"Escape", 0, 2, u"", false, u"x", {"Undo"}, nullptr, u"hello", u"x", {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = child(u"EDIT", u"hello", c.readOnly ? ES_READONLY : 0, 10, 10, 120, 22);
    SendMessageW(edit, EM_SETSEL, c.start, c.end);
    type(edit, c.typed);
    driver.screen().setClipboardText(c.clipboardBefore);
    SetFocus(nullptr);  // the click gives it the focus
    const POINT at = driver.toScreen(edit, POINT{30, 8});
    bool shown = false;
    driver.then([&] {
      const std::vector<HWND> popups = driver.findAll("#32768");  // the menus' window class
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(driver.windowRect(popups[0]).left, at.x);
      EXPECT_EQ(driver.windowRect(popups[0]).top, at.y);
      shown = true;
      EXPECT_EQ(openMenus().back(), (Texts{"Undo", "", "Cut", "Copy", "Paste", "Delete", "", "Select All"}));
      EXPECT_EQ(greyedMenuItems(), c.greyed);
      EXPECT_EQ(GetFocus(), edit);
      if (c.choose) EXPECT_TRUE(clickMenuItem(driver, c.choose));
      else driver.key(VK_ESCAPE);
    });
    driver.click(at, platform::MouseButton::Right);
    driver.pump();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(openMenus().empty());
    EXPECT_EQ(text(edit), c.text);
    EXPECT_EQ(driver.screen().clipboardText(), c.clipboard);
    EXPECT_EQ(selection(edit), c.selection);
    // Destroyed each case, so the next case's edit, at the same place, is the one the right-click
    // finds.
    DestroyWindow(edit);
  }
}

using Statics = ControlsTest;

// HTTRANSPARENT from WM_NCHITTEST lets clicks on the label fall through to the window beneath it.
TEST_F(Statics, letsClicksThroughAndKeepsItsText) {
  HWND label = child(u"STATIC", u"Zoom", SS_RIGHT | SS_CENTERIMAGE, 10, 10, 60, 20, 0);
  ASSERT_TRUE(label);
  EXPECT_EQ(SendMessageW(label, WM_NCHITTEST, 0, MAKELPARAM(20, 20)), HTTRANSPARENT);
  EXPECT_EQ(SendMessageW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Iter")), TRUE);
  EXPECT_EQ(text(label), u"Iter");
}

// Where the text's ink lies in a control as drawn on the screen, in its client coordinates.
struct Ink {
  int left, top, right, bottom;  // right and bottom exclusive; left > right when nothing was drawn
};

// Scans the control's rectangle in a snapshot of the whole top-level window, indexed from the
// top-level's window-rect corner. The pixel at the control's bottom-right is taken as the
// background. Example: in a 160 × 60 control, differing pixels in columns 3 to 40 and rows 2 to 15
// give {3, 2, 41, 16}.
Ink inkOf(platform::testing::Driver& driver, HWND topLevel, HWND control) {
  const auto shot = driver.snapshot(topLevel);
  RECT outer, box;
  GetWindowRect(topLevel, &outer);
  GetWindowRect(control, &box);
  const int x0 = box.left - outer.left, y0 = box.top - outer.top;
  const int w = box.right - box.left, h = box.bottom - box.top;
  const uint32_t background = shot.at(x0 + w - 1, y0 + h - 1);
  // Starts inverted, with left = w and right = 0, so a control with no differing pixel keeps left
  // > right.
  Ink ink{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (shot.at(x0 + x, y0 + y) != background)
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
  return ink;
}

// Allowed error: at most 2 pixels from the chosen side, 3 between the side gaps when centred, at
// most 6 above top-aligned text, and 4 between the top and bottom gaps under SS_CENTERIMAGE.
TEST_F(Statics, drawsItsTextAlignedAsItsStyleSays) {
  enum Across { Left, Centre, Right };
  enum Down { Top, Middle };
  struct Case {
    DWORD style;
    Across across;
    Down down;
  };
  constexpr int width = 160, height = 60;
  for (Case c : {Case{SS_LEFT, Left, Top}, Case{SS_CENTER, Centre, Top}, Case{SS_RIGHT, Right, Top},
                 Case{SS_LEFT | SS_CENTERIMAGE, Left, Middle}, Case{SS_CENTER | SS_CENTERIMAGE, Centre, Middle},
                 Case{SS_RIGHT | SS_CENTERIMAGE, Right, Middle}}) {
    SCOPED_TRACE(c.style);
    HWND label = child(u"STATIC", u"Hg 42", c.style, 20, 20, width, height, 0);
    driver.pump();
    const Ink ink = inkOf(driver, parent, label);
    // Destroyed right after the snapshot so that it does not show under the next case's label,
    // drawn at the same place.
    DestroyWindow(label);
    ASSERT_LT(ink.left, ink.right) << "no text drawn";
    const int leftGap = ink.left, rightGap = width - ink.right;
    const int topGap = ink.top, bottomGap = height - ink.bottom;
    // The gaps must add up to more than 80, half the width, so the ink is narrow enough for the
    // three alignments to differ.
    ASSERT_GT(leftGap + rightGap, width / 2) << "the text is short";
    switch (c.across) {
      case Left: EXPECT_LE(leftGap, 2); break;
      case Right: EXPECT_LE(rightGap, 2); break;
      case Centre: EXPECT_LE(std::abs(leftGap - rightGap), 3); break;
    }
    if (c.down == Top) EXPECT_LE(topGap, 6);
    else EXPECT_LE(std::abs(topGap - bottomGap), 4);
  }
}

}  // namespace
