// Message boxes and file dialogs through the framework: the answers and the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "FileDialog.h"
#include "GuiTestSupport.h"
#include "MsgBox.h"

namespace {
// Plays the user of the next modal box or dialog: from inside its loop, `answer` gets the window
// that is active then (the box itself).
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(HWND)> answer)
      : helper(std::make_shared<Probe>("helper", uniqueClassName("Helper"))) {
    helper->handler = [answer = std::move(answer)](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != WM_USER) return false;
      answer(GetActiveWindow());
      return true;
    };
    helper->create(0, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessageW(helper->getHwnd(), WM_USER, 0, 0);
  }

 private:
  std::shared_ptr<Probe> helper;
};

void press(HWND box, int button) { SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }

// The file dialog's name field, the only edit control directly under the dialog.
void typeName(HWND dialog, const std::string& name) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    WCHAR className[16] = {};
    GetClassNameW(child, className, 16);
    if (toUtf8(className) == "Edit" || toUtf8(className) == "EDIT") {
      SetWindowTextW(child, toUtf16(name).c_str());
      return;
    }
  }
  ADD_FAILURE() << "the dialog has no name field";
}

// A scratch folder made the working directory for the test's time.
class ScratchFolder {
 public:
  ScratchFolder()
      : previous(std::filesystem::current_path()),
        // ctest runs each test in a process of its own, several at once: the folder names the process.
        root(std::filesystem::temp_directory_path() /
             uniqueClassName("quorvex-gui-test-" + std::to_string(getpid()) + "-")) {
    std::filesystem::create_directories(root / "sub");
    std::filesystem::current_path(root);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path previous;
  std::filesystem::path root;
};

const std::string pngFilter = std::string("PortableNetworkGraphics {*.png}") + '\0' + "*.png" + '\0';
}  // namespace

class FileDialogTest : public GuiTest {};
class MsgBoxTest : public GuiTest {};

TEST_F(MsgBoxTest, ReturnsThePressedButton) {
  struct Case {
    UINT type;
    int button;
    int expected;
  };
  for (const Case c : {Case{MB_YESNO, IDYES, 6}, Case{MB_YESNO, IDNO, 7}, Case{MB_OK, IDOK, 1}}) {
    std::string caption;
    ModalAnswer answer([&](HWND box) {
      WCHAR text[32] = {};
      GetWindowTextW(box, text, 32);
      caption = toUtf8(text);
      press(box, c.button);
    });
    MsgBox box(nullptr, "終了しますか？", "確認", c.type);
    EXPECT_EQ(box.show(), c.expected);
    EXPECT_EQ(caption, "確認");
  }
}

TEST_F(FileDialogTest, CancelGivesNothingAndTheWorkingDirectoryStays) {
  ScratchFolder folder;
  ModalAnswer answer([](HWND dialog) { press(dialog, IDCANCEL); });
  EXPECT_EQ(FileDialog().getSaveFileName(pngFilter, nullptr, OFN_OVERWRITEPROMPT), "");
  EXPECT_EQ(std::filesystem::current_path(), folder.root);
}

TEST_F(FileDialogTest, ChosenPathComesBackAsTypedAndTheWorkingDirectoryIsRestored) {
  ScratchFolder folder;
  for (const std::string& filter : {pngFilter, std::string()}) {
    ModalAnswer answer([](HWND dialog) {
      typeName(dialog, "sub/picture");
      press(dialog, IDOK);
    });
    const std::string chosen = FileDialog().getSaveFileName(filter, nullptr, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(std::filesystem::path(chosen), folder.root / "sub" / "picture") << "no extension is added";
    EXPECT_EQ(std::filesystem::current_path(), folder.root) << "the dialog's change of folder is undone";
  }
}

// A working folder that is gone before the dialog, or goes while it is open, leaves nothing to set back: the
// dialog still gives the chosen path, and the working directory is the one the dialog chose.
TEST_F(FileDialogTest, AWorkingFolderRemovedBeforeOrDuringTheDialogDoesNotStopIt) {
  ScratchFolder folder;
  for (const bool duringTheDialog : {false, true}) {
    SCOPED_TRACE(duringTheDialog ? "removed during the dialog" : "removed before the dialog");
    std::filesystem::create_directory(folder.root / "work");
    std::filesystem::current_path(folder.root / "work");
    if (!duringTheDialog) std::filesystem::remove(folder.root / "work");
    ModalAnswer answer([&](HWND dialog) {
      if (duringTheDialog) std::filesystem::remove(folder.root / "work");
      typeName(dialog, (folder.root / "sub" / "picture.png").string());
      press(dialog, IDOK);
    });
    std::string chosen;
    EXPECT_NO_THROW(chosen = FileDialog().getSaveFileName(pngFilter, nullptr, OFN_OVERWRITEPROMPT));
    EXPECT_EQ(std::filesystem::path(chosen), folder.root / "sub" / "picture.png");
    EXPECT_EQ(std::filesystem::current_path(), folder.root / "sub");
  }
}

TEST_F(FileDialogTest, DefaultExtensionIsAddedOnlyToANameWithoutOne) {
  ScratchFolder folder;
  for (const auto& [typed, expected] : {std::pair{"picture", "picture.png"}, {"photo.jpg", "photo.jpg"}}) {
    ModalAnswer answer([typed = typed](HWND dialog) {
      typeName(dialog, typed);
      press(dialog, IDOK);
    });
    EXPECT_EQ(std::filesystem::path(FileDialog().getSaveFileName(pngFilter, nullptr, OFN_OVERWRITEPROMPT, "png")),
              folder.root / expected);
  }
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileWhateverTheFlags) {
  ScratchFolder folder;
  bool stillOpen = false;
  std::unique_ptr<ModalAnswer> refusal;
  ModalAnswer answer([&](HWND dialog) {
    typeName(dialog, "missing.png");
    // The dialog may say why it refuses in a box of its own.
    refusal = std::make_unique<ModalAnswer>([](HWND box) { press(box, IDOK); });
    press(dialog, IDOK);
    stillOpen = IsWindow(dialog) && GetActiveWindow() == dialog;
    press(dialog, IDCANCEL);
  });
  EXPECT_EQ(FileDialog().getOpenFileName(pngFilter, nullptr, 0), "");
  EXPECT_TRUE(stillOpen);

  std::ofstream(folder.root / "there.png") << "x";
  ModalAnswer again([](HWND dialog) {
    typeName(dialog, "there.png");
    press(dialog, IDOK);
  });
  EXPECT_EQ(std::filesystem::path(FileDialog().getOpenFileName(pngFilter, nullptr, 0)), folder.root / "there.png");
}
