// GetSaveFileNameW / GetOpenFileNameW as the program calls them, answered by the user through the dialog.
#include "ShellFixture.h"

#include <commdlg.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// A single description/pattern pair. The literal's implicit terminator supplies the extra NUL that
// ends the list.
const char16_t pngFilter[] = u"PortableNetworkGraphics {*.png}\0*.png\0";

// Each test gets its own temporary folder, named after the test and used as the current directory.
// It holds a subfolder, a .png and a .txt.
class FileDialogTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Saved so TearDown can return here, because a successful dialog may change the current
    // directory. TearDown restores it before deleting the folder.
    start = fs::current_path();
    root = fs::temp_directory_path() /
           (std::string("shell-dialog-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run of the same test.
    fs::remove_all(root);
    fs::create_directories(root / "pictures");
    std::ofstream(root / "old.png") << "png";
    std::ofstream(root / "notes.txt") << "text";
    fs::current_path(root);
    owner = makeWindow();
    driver.pump();
  }
  void TearDown() override {
    fs::current_path(start);
    fs::remove_all(root);
  }

  // Fills in the owner, filter, the fixture's MAX_PATH buffer and the flags; all other fields stay
  // zero.
  OPENFILENAMEW request(DWORD flags, const char16_t* filter = pngFilter) {
    OPENFILENAMEW ofn{};
    // This is the size up to pvReserved, the layout without the trailing reserved fields, and the
    // dialog accepts it.
    ofn.lStructSize = offsetof(OPENFILENAMEW, pvReserved);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = flags;
    return ofn;
  }

  // Converts the buffer to UTF-8 so it compares directly with path strings.
  std::string chosen() const { return platform::toUtf8(buffer); }

  fs::path start;
  fs::path root;
  HWND owner = nullptr;
  char16_t buffer[MAX_PATH] = {0};
};

// A driver.then step runs while GetSaveFileNameW is inside its own loop, so it sees the open
// dialog. It finds '../' and folders first, then only *.png files, the description without its
// patterns, the current folder, the Save As caption and a disabled owner. After the call returns,
// the owner is enabled again.
TEST_F(FileDialogTest, showsFoldersMatchingFilesAndTheFilterDescription) {
  std::vector<std::string> entries;
  std::string type, folder, caption;
  bool ownerEnabled = true;
  driver.then([&] {
    entries = fileDialogEntries();
    type = fileDialogType();
    folder = fileDialogFolder();
    caption = driver.text(openFileDialog());
    ownerEnabled = IsWindowEnabled(owner);
    cancelFileDialog(driver);
  });
  OPENFILENAMEW ofn = request(OFN_OVERWRITEPROMPT);
  // An empty buffer means no initial name.
  buffer[0] = u'\0';
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(entries, (std::vector<std::string>{"../", "pictures/", "old.png"}));
  EXPECT_EQ(type, "PortableNetworkGraphics {*.png}");
  EXPECT_EQ(folder, root.string());
  EXPECT_EQ(caption, "Save As");
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FileDialogTest, cancelLeavesBufferAndDirectory) {
  // Four dismissals: the Cancel button, Escape, a close request, and Enter on a focused Cancel
  // after typing a name. Each must return FALSE with no extended error and leave the directory as
  // it was.
  for (int way = 0; way < 4; ++way) {
    driver.then([&, way] {
      if (way == 0) cancelFileDialog(driver);
      if (way == 1) driver.key(VK_ESCAPE);
      if (way == 2) driver.requestClose(openFileDialog());
      if (way == 3) {
        // A typed name, then Tab past Save to Cancel: Enter presses the focused Cancel, not Save.
        driver.type("new.png");
        driver.key(VK_TAB);
        driver.key(VK_TAB);
        driver.key(VK_RETURN);
      }
    });
    OPENFILENAMEW ofn = request(0);
    buffer[0] = u'\0';
    // A marker after the terminator shows the buffer was not written at all.
    buffer[1] = u'x';
    EXPECT_FALSE(GetSaveFileNameW(&ofn)) << way;
    EXPECT_EQ(buffer[1], u'x');
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(fs::current_path(), root);
  }
}

TEST_F(FileDialogTest, aTypedNameComesBackAsTypedWithItsFolderAndTheDirectoryFollows) {
  // Two steps: the first opens the pictures entry, and the second runs once the listing has
  // changed, typing a name without extension.
  driver.then([&] { openFileDialogEntry(driver, "pictures"); });
  driver.then([&] {
    EXPECT_EQ(fileDialogFolder(), (root / "pictures").string());
    fillFileDialog(driver, "picture");
    driver.key(VK_RETURN);
  });
  OPENFILENAMEW ofn = request(OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(chosen(), (root / "pictures" / "picture").string());
  // nFileOffset counts the characters before the name, which are the folder plus one separator. A
  // folder of 20 characters gives 21.
  EXPECT_EQ(ofn.nFileOffset, (root / "pictures").string().size() + 1);
  // Without OFN_NOCHANGEDIR, a successful save leaves the current directory at the chosen folder.
  EXPECT_EQ(fs::current_path(), root / "pictures");

  // With OFN_NOCHANGEDIR the directory stays.
  fs::current_path(root);
  // Reset so the second request starts in root with no initial name.
  buffer[0] = u'\0';
  driver.then([&] {
    fillFileDialog(driver, "other.png");
    confirmFileDialog(driver);
  });
  OPENFILENAMEW keep = request(OFN_NOCHANGEDIR);
  ASSERT_TRUE(GetSaveFileNameW(&keep));
  EXPECT_EQ(chosen(), (root / "other.png").string());
  EXPECT_EQ(fs::current_path(), root);
}

// The overwrite question is a separate message box. No returns to the still-open dialog, a second
// confirm asks again, and Yes accepts.
TEST_F(FileDialogTest, overwriteAsksFirstAndNoReturnsToTheDialog) {
  std::string question;
  driver.then([&] {
    fillFileDialog(driver, "old.png");
    confirmFileDialog(driver);
  });
  driver.then([&] {
    ASSERT_NE(openMessageBox(), nullptr);
    question = messageBoxText(openMessageBox());
    pressMessageBoxButton(driver, IDNO);
  });
  driver.then([&] {
    ASSERT_NE(openFileDialog(), nullptr) << "No must return to the dialog";
    confirmFileDialog(driver);
  });
  driver.then([&] { pressMessageBoxButton(driver, IDYES); });
  OPENFILENAMEW ofn = request(OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(chosen(), (root / "old.png").string());
  EXPECT_NE(question.find("old.png already exists."), std::string::npos) << question;

  // Without the flag an existing file is taken at once.
  driver.then([&] {
    fillFileDialog(driver, "old.png");
    confirmFileDialog(driver);
  });
  // The same existing name succeeds with flags 0; no step is queued to answer a message box, so
  // none may appear.
  OPENFILENAMEW quiet = request(0);
  EXPECT_TRUE(GetSaveFileNameW(&quiet));
}

// With OFN_FILEMUSTEXIST, a missing name brings a message box inside the dialog. After OK the
// dialog stays open, and an existing name is then accepted.
TEST_F(FileDialogTest, openRefusesAMissingFileInsideTheDialog) {
  driver.then([&] {
    EXPECT_EQ(driver.text(openFileDialog()), "Open");
    fillFileDialog(driver, "missing.png");
    confirmFileDialog(driver);
  });
  driver.then([&] {
    ASSERT_NE(openMessageBox(), nullptr);
    pressMessageBoxButton(driver, IDOK);
  });
  driver.then([&] {
    ASSERT_NE(openFileDialog(), nullptr);
    fillFileDialog(driver, "old.png");
    confirmFileDialog(driver);
  });
  OPENFILENAMEW ofn = request(OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(chosen(), (root / "old.png").string());
}

TEST_F(FileDialogTest, aPathLongerThanTheBufferFailsAndLeavesIt) {
  driver.then([&] {
    fillFileDialog(driver, std::string(40, 'n'));
    confirmFileDialog(driver);
  });
  OPENFILENAMEW ofn = request(0);
  // The buffer allows only the root path plus 10. With a 30-character root, that is 40 units
  // against the 72 needed for root, separator, 40 letters and terminator.
  ofn.nMaxFile = static_cast<DWORD>(root.string().size() + 10);
  buffer[0] = u'\0';
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(fs::current_path(), root);
}

// A null filter gives an empty type and lists every file, so notes.txt sorts in before old.png.
TEST_F(FileDialogTest, noFilterMeansNoTypeAndEveryFile) {
  std::string type = "unset";
  std::vector<std::string> entries;
  driver.then([&] {
    type = fileDialogType();
    entries = fileDialogEntries();
    cancelFileDialog(driver);
  });
  OPENFILENAMEW ofn = request(0, nullptr);
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(type, "");
  EXPECT_EQ(entries, (std::vector<std::string>{"../", "pictures/", "notes.txt", "old.png"}));
}

TEST_F(FileDialogTest, badRequestsFailWithoutADialog) {
  OPENFILENAMEW ofn = request(0);
  // A size below any accepted layout fails with CDERR_STRUCTSIZE. A null request and a null buffer
  // fail too, and no step is queued because no dialog opens.
  ofn.lStructSize = 12;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  EXPECT_FALSE(GetSaveFileNameW(nullptr));
  OPENFILENAMEW noBuffer = request(0);
  noBuffer.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
  OPENFILENAMEW quoted = request(0);
  quoted.lStructSize = 76;  // the 32-bit layout's figure is accepted
  // With an accepted size a dialog does open, so a cancel step is queued. Cancelling then reports
  // no error.
  driver.then([&] { cancelFileDialog(driver); });
  EXPECT_FALSE(GetSaveFileNameW(&quoted));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace

namespace {

// Requests only the vertical position; the other fields stay zero.
int scrollPosition(HWND list) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  GetScrollInfo(list, SB_VERT, &info);
  return info.nPos;
}

// A short listing has no scroll bar; 150 extra files then give 153 entries. Each step records the
// position left by the previous gesture. The down arrow scrolls one line and a wheel notch three
// more, End goes to the last position, and dragging the thumb to the top returns to 0.
TEST_F(FileDialogTest, aLongListHasAScrollBarThatScrollsItAndFollowsTheWheelAndKeys) {
  bool shortListHasBar = true;
  driver.then([&] {
    // Read inside the step, since the list exists only while the dialog is open.
    shortListHasBar = GetWindowLongW(driver.find("ShellFileList"), GWL_STYLE) & WS_VSCROLL;
    cancelFileDialog(driver);
  });
  OPENFILENAMEW ofn = request(OFN_OVERWRITEPROMPT);
  GetSaveFileNameW(&ofn);
  EXPECT_FALSE(shortListHasBar);

  // Created after the first dialog closed, so only the second listing contains them.
  for (int i = 0; i < 150; ++i) std::ofstream(root / (std::to_string(i) + ".png")) << "png";
  HWND list = nullptr;
  SCROLLINFO shown{};
  std::vector<int> positions;  // after each gesture
  RECT frame{};
  driver.then([&] {
    list = driver.find("ShellFileList");
    shown.cbSize = sizeof(shown);
    shown.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(list, SB_VERT, &shown);
    frame = driver.windowRect(list);
    driver.click(POINT{frame.right - 8, frame.bottom - 8});  // the bar's down arrow
  });
  driver.then([&] {
    positions.push_back(scrollPosition(list));
    platform::BackendEvent wheel;
    wheel.type = platform::BackendEvent::Type::Wheel;
    wheel.point = POINT{frame.left + 40, frame.top + 40};
    wheel.wheelDelta = -WHEEL_DELTA;  // one notch towards the user
    driver.screen().inject(wheel);
  });
  driver.then([&] {
    positions.push_back(scrollPosition(list));
    SetFocus(list);
    driver.key(VK_END);
  });
  driver.then([&] {
    positions.push_back(scrollPosition(list));
    // The thumb, now at the bottom of the bar, dragged back to the top.
    const POINT thumb{frame.right - 8, frame.bottom - 17 - 4};
    driver.press(thumb);
    driver.moveTo(POINT{thumb.x, frame.top});
    driver.release(POINT{thumb.x, frame.top});
  });
  driver.then([&] {
    positions.push_back(scrollPosition(list));
    cancelFileDialog(driver);
  });
  GetSaveFileNameW(&ofn);
  const int entries = 153;  // "..", "pictures/", "old.png" and the 150
  EXPECT_EQ(shown.nMin, 0);
  EXPECT_EQ(shown.nMax, entries - 1);
  ASSERT_GT(shown.nPage, 5u);
  // The last position is the entry count minus the page: the first row of the final full page. A
  // page of 20 gives 133.
  const int last = entries - static_cast<int>(shown.nPage);
  EXPECT_EQ(positions, (std::vector<int>{1, 4, last, 0}));
}

}  // namespace
