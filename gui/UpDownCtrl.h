// The system's up-down control ("msctls_updown32") as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class UpDownCtrl : public WindowObject {
 public:
  explicit UpDownCtrl(std::string title);

  // Each −1 without a window.
  virtual int getPos();
  virtual int setPos(int position, bool redraw);
  // The up arrow moves toward upEnd, the down arrow toward downEnd.
  virtual int setRange(int upEnd, int downEnd, bool redraw);
};
