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

const char16_t pngFilter[] = u"PortableNetworkGraphics {*.png}\0*.png\0";

class FileDialogTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    start = fs::current_path();
    root = fs::temp_directory_path() /
           (std::string("shell-dialog-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

  OPENFILENAMEW request(DWORD flags, const char16_t* filter = pngFilter) {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = offsetof(OPENFILENAMEW, pvReserved);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = flags;
    return ofn;
  }

  std::string chosen() const { return platform::toUtf8(buffer); }

  fs::path start;
  fs::path root;
  HWND owner = nullptr;
  char16_t buffer[MAX_PATH] = {0};
};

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
    buffer[1] = u'x';
    EXPECT_FALSE(GetSaveFileNameW(&ofn)) << way;
    EXPECT_EQ(buffer[1], u'x');
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(fs::current_path(), root);
  }
}

TEST_F(FileDialogTest, aTypedNameComesBackAsTypedWithItsFolderAndTheDirectoryFollows) {
  driver.then([&] { openFileDialogEntry(driver, "pictures"); });
  driver.then([&] {
    EXPECT_EQ(fileDialogFolder(), (root / "pictures").string());
    fillFileDialog(driver, "picture");
    driver.key(VK_RETURN);
  });
  OPENFILENAMEW ofn = request(OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(chosen(), (root / "pictures" / "picture").string());
  EXPECT_EQ(ofn.nFileOffset, (root / "pictures").string().size() + 1);
  EXPECT_EQ(fs::current_path(), root / "pictures");

  // With OFN_NOCHANGEDIR the directory stays.
  fs::current_path(root);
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
  OPENFILENAMEW quiet = request(0);
  EXPECT_TRUE(GetSaveFileNameW(&quiet));
}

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
  ofn.nMaxFile = static_cast<DWORD>(root.string().size() + 10);
  buffer[0] = u'\0';
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(fs::current_path(), root);
}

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
  ofn.lStructSize = 12;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  EXPECT_FALSE(GetSaveFileNameW(nullptr));
  OPENFILENAMEW noBuffer = request(0);
  noBuffer.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
  OPENFILENAMEW quoted = request(0);
  quoted.lStructSize = 76;  // the 32-bit layout's figure is accepted
  driver.then([&] { cancelFileDialog(driver); });
  EXPECT_FALSE(GetSaveFileNameW(&quoted));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace
