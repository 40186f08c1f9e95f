// A dialog window made in code, shown by a modal loop of its own until endDialog.
#pragma once

#include <string>

#include "WindowObject.h"

class DialogBoxClass : public WindowObject {
 public:
  explicit DialogBoxClass(std::string title);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The creation failure (−1, −2) at once, else the dialog's result once it has ended.
  virtual int doModal(UINT style, int x, int y, int width, int height, HWND parent, HMENU id);
  virtual void setModeless();
  virtual int endDialog(int value);
  virtual int isEnded();
  virtual int getResult();

 protected:
  bool modeless = false;
  int result = 0;
  int ended = 0;

 private:
  // What the modal loop does with a message meant for another window of the thread.
  void handleForeignMessage(MSG& msg);
};
