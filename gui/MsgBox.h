// A system message box, shown modally on request.
#pragma once

#include <string>

#include "Win32Api.h"

class MsgBox {
 public:
  MsgBox(HWND owner, std::string text, std::string caption, UINT type);
  virtual ~MsgBox() = default;

  // The id of the button pressed (IDOK, IDYES, ...), 0 when the box cannot be shown.
  virtual int show();

 protected:
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};
