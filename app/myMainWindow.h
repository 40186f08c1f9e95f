// The viewer's main window: the menu bar, the status bar, the main panel and the four menu commands.
#pragma once

#include <memory>
#include <string>

#include "MainPanel.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "WindowMenu.h"

class myMainWindow : public MainWindow {
 public:
  enum class FILE : UINT { MENU = 256, NEW = 257, SAVE = 258, EXIT = 259 };
  enum class HELP : UINT { MENU = 1024, VERSION = 1025 };

  myMainWindow(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::shared_ptr<WindowMenu> windowMenu;
  std::shared_ptr<StatusBar> statusBar;
  std::shared_ptr<MainPanel> mainPanel;

 private:
  // False when a child window cannot be made: the main window's creation then fails.
  bool buildChildren();
  void command(HWND hwnd, UINT id);
  void newCanvas(HWND hwnd);
  void save(HWND hwnd);
};
