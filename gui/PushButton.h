// The system's BUTTON control as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class PushButton : public WindowObject {
 public:
  explicit PushButton(std::string title);

  virtual int getCheck();
};
