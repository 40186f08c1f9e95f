// The base of every window object: creation geometry and style, the geometry cache kept from the
// window's messages, child windows and the fit layout that makes tracked children follow the size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StatusBar.h"
#include "ToolTip.h"
#include "WindowBase.h"

// The main window's handle (null until a MainWindow registers itself) and its status bar.
extern HWND mainWindowHandle;
extern std::shared_ptr<StatusBar> processStatusBar;

class WindowObject : public WindowBase {
 public:
  explicit WindowObject(std::string title);

  LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT onSubclassMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual int setBounds(int x, int y, int width, int height);
  virtual int setStyle(UINT style);
  virtual int addStyle(UINT bits);
  virtual UINT getStyle();
  virtual int setExStyle(UINT exStyle);
  virtual int addExStyle(UINT bits);
  virtual UINT getExStyle();
  virtual int addChild(std::shared_ptr<WindowObject> child, UINT id, bool fitWidth, bool fitHeight);
  virtual int removeChild(std::shared_ptr<WindowObject> child);
  virtual int setToolTip(std::shared_ptr<ToolTip> tip);
  virtual HWND getMainWindowHandle();
  virtual int createChild(HWND parent, UINT id);
  virtual int show(int cmdShow);
  virtual int hide();
  virtual int enable();
  virtual int disable();
  virtual int setStatusText(const std::string& text);

  // Creation request before the window exists, the cache of its position and client size after;
  // public because parents lay their children out by them.
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;

 protected:
  enum LayoutMode { FIT_WIDTH = 1, FIT_HEIGHT = 2, FILL = 3 };

  // Stores the position of a WM_MOVE (unsigned words, as the message carries them).
  void cachePosition(LPARAM lParam);
  void cacheSize(LPARAM lParam);
  // The tracked children present now, last added first.
  std::vector<std::shared_ptr<WindowObject>> childrenToLayOut();
  int layoutModeOf(WindowObject* child);

  UINT style = 0;
  UINT exStyle = 0;
  std::shared_ptr<ToolTip> toolTip;
  std::vector<std::shared_ptr<WindowObject>> children;
  std::map<WindowObject*, int> layoutModes;

 private:
  void fitLayout(HWND hwnd);
  void destroyChild(WindowObject& child);
};
