// The system's BUTTON control as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class CheckBox : public WindowObject {
 public:
  explicit CheckBox(std::string title);

  // Unlike WindowObject's, these call EnableWindow without looking for a window first.
  int enable() override;
  int disable() override;
  virtual int getCheck();
  virtual int setCheck(int state);
};
