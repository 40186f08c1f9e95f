// The system's EDIT control as a window object.
#pragma once

#include <string>

#include "WindowObject.h"

class TextBox : public WindowObject {
 public:
  explicit TextBox(std::string title);
};
