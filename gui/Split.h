// A splitter: two panes side by side or stacked, with a bar between them that the left mouse button drags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WindowObject.h"

class Split : public WindowObject {
 public:
  Split(std::string title, bool vertical);

  LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Makes the pane's window under the splitter; the fit flags are ignored.
  int addChild(std::shared_ptr<WindowObject> pane, UINT id, bool fitWidth, bool fitHeight) override;

  virtual int setRange(int position, int min, int max);
  virtual int setPosition(int position);
  virtual int getPosition();
  virtual int setNotify(bool on);
  virtual int relayout();

 protected:
  std::vector<std::shared_ptr<WindowObject>> panes;
  int maxPanes = 2;
  int vertical;
  int barThickness = 5;
  int mouseX = 0;
  int mouseY = 0;
  int committedPosition = -1;
  int currentPosition = 0;
  int dragStart = 0;
  int dragging = 0;
  int minPosition = 0;
  int maxPosition = 0xFFFF;
  bool notifyParent = false;

 private:
  void layoutPanes(int clientWidth, int clientHeight);
  void onMouse(HWND hwnd, UINT message);
  void endDrag();
  void notify();
};
