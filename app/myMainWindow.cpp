// The viewer's main window: its menu bar and commands, the status bar and the main panel.
#include "myMainWindow.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "AppWindows.h"
#include "FileDialog.h"
#include "MsgBox.h"
#include "NewCanvasDialog.h"

namespace {
UINT commandId(myMainWindow::FILE item) { return static_cast<UINT>(item); }
UINT commandId(myMainWindow::HELP item) { return static_cast<UINT>(item); }

// The cached position holds WM_MOVE's unsigned words; a window partly left of or above the screen
// is really at a negative position.
int screenCoordinate(int cached) { return static_cast<int16_t>(static_cast<uint16_t>(cached)); }

// The reason a file dialog gave for failing, as a sentence.
std::string dialogFailure(DWORD error) {
  switch (error) {
    case FNERR_BUFFERTOOSMALL:
      return "The name is longer than any path the system takes.";
    case FNERR_INVALIDFILENAME:
      return "The name is not a valid file name.";
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "The save dialog failed (error 0x%04lX).", static_cast<unsigned long>(error));
      return text;
    }
  }
}
}  // namespace

myMainWindow::myMainWindow(std::string title, const std::string& className) : MainWindow(std::move(title)) {
  describeWindowClass(wc, LoadIconW(nullptr, IDI_APPLICATION), buttonFaceBrush());
  setClassName(className);
}

bool myMainWindow::buildChildren() {
  windowMenu = std::make_shared<WindowMenu>();
  windowMenu->create();
  windowMenu->addPopup(MFT_STRING, "File", commandId(FILE::MENU));
  windowMenu->addItem("File", MFT_STRING, "New", commandId(FILE::NEW));
  windowMenu->addItem("File", MFT_STRING, "Save", commandId(FILE::SAVE));
  windowMenu->addItem("File", MFT_STRING, "Exit", commandId(FILE::EXIT));
  windowMenu->addPopup(MFT_STRING, "Help", commandId(HELP::MENU));
  windowMenu->addItem("Help", MFT_STRING, "Version", commandId(HELP::VERSION));
  setMenu(*windowMenu);

  statusBar = std::make_shared<StatusBar>();
  statusBar->addStyle(SBARS_SIZEGRIP | CCS_BOTTOM);
  if (setStatusBar(statusBar, "") != 0) return false;

  // Its creation computes the first picture, so the window shows only after that.
  mainPanel = std::make_shared<MainPanel>("MainPanel", "MainPanel");
  mainPanel->setBounds(0, 0, 200, 200);
  mainPanel->setStyle(CHILD_STYLE);
  return addChild(mainPanel, 0, true, true) == 0;
}

void myMainWindow::newCanvas(HWND hwnd) {
  auto dialog = std::make_shared<NewCanvasDialog>("NewCanvas", "NewCanvas");
  if (dialog->doModal(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, screenCoordinate(x) + 100, screenCoordinate(y) + 100, 204,
                      150, hwnd, nullptr) < 0) {
    MsgBox(hwnd, "The new canvas dialog could not be opened.", "New", MB_OK | MB_ICONERROR).show();
    return;
  }
  if (!dialog->getResult()) return;
  const int w = dialog->getWidth();
  const int h = dialog->getHeight();
  // Only memory refuses a size the dialog offers; the old canvas and its picture stay.
  if (mainPanel->newCanvas(w, h) != 0)
    MsgBox(hwnd,
           "Could not make a " + std::to_string(w) + " × " + std::to_string(h) +
               " canvas: there is not enough memory for it.",
           "New", MB_OK | MB_ICONERROR)
        .show();
}

void myMainWindow::save(HWND hwnd) {
  // One entry: the description, its pattern, each ended by its own NUL.
  static const std::string filter("PortableNetworkGraphics {*.png}\0*.png\0", 38);
  // A name typed without an ending gets ".png", as the system's own programs do, instead of a refusal.
  FileDialog dialog;
  const std::string path = dialog.getSaveFileName(filter, hwnd, OFN_OVERWRITEPROMPT, "png");
  if (!path.empty()) {
    mainPanel->savePng(path);
  } else if (dialog.error() != 0) {
    MsgBox(hwnd, "Could not save the picture.\n" + dialogFailure(dialog.error()), "Save", MB_OK | MB_ICONERROR).show();
  }
}

void myMainWindow::command(HWND hwnd, UINT command) {
  if (command == commandId(FILE::NEW)) {
    newCanvas(hwnd);
  } else if (command == commandId(FILE::SAVE)) {
    save(hwnd);
  } else if (command == commandId(FILE::EXIT)) {
    if (MsgBox(hwnd, "終了しますか？", "確認", MB_YESNO).show() == IDYES) SendMessageW(hwnd, WM_CLOSE, 0, 0);
  } else if (command == commandId(HELP::VERSION)) {
    MsgBox(hwnd, "Quorvex   Ver0.01", "Version", MB_OK).show();
  }
}

LRESULT myMainWindow::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return buildChildren() ? 0 : -1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND:
      command(hwnd, LOWORD(wParam));
      return 0;
    default:
      if (isIgnoredPanelMessage(message)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
