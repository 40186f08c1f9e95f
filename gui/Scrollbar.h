// The system's SCROLLBAR control as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class Scrollbar : public WindowObject {
 public:
  explicit Scrollbar(std::string title);
};
