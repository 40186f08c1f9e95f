// The base of the program's main window: menu bar, the process status bar, an optional rebar, and
// the docking layout of the tracked children in the area the rebar and the status bar leave free.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Frame.h"
#include "Rebar.h"
#include "StatusBar.h"
#include "ToolBarEx.h"
#include "WindowMenu.h"

class MainWindow : public Frame {
 public:
  explicit MainWindow(std::string title);

  LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual int enableRebar();
  virtual bool setMenu(WindowMenu& menu);
  virtual int registerMainWindow();
  virtual int setBandInfo(REBARBANDINFOW band);
  virtual int addWindowBand(WindowObject& window);
  virtual int addToolBarBand(ToolBarEx& toolBar);
  virtual int setStatusBar(std::shared_ptr<StatusBar> bar, const std::string& text);

 protected:
  std::shared_ptr<Rebar> rebar;
  int rebarHeight = 0;
  bool useRebar = false;
  std::vector<HWND> sizeForward;

 private:
  bool hasRebar() const { return useRebar && rebar; }
  void dockingLayout(HWND hwnd);
  void onRebarHeightChange(HWND hwnd);

  // The top of each fit-width child below the rebar, measured from the rebar's lower edge when the
  // child was first laid out there; its cached top already includes the rebar afterwards.
  std::map<WindowObject*, int> topsBelowRebar;
};
