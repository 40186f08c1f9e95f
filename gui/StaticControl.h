// The system's STATIC control as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class StaticControl : public WindowObject {
 public:
  explicit StaticControl(std::string title);
};
