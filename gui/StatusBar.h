// A single-part common-control status window. Not a window object: the framework neither maps nor
// subclasses it, and the system destroys it with its parent.
#pragma once

#include <string>

#include "Win32Api.h"

class StatusBar {
 public:
  StatusBar();
  virtual ~StatusBar() = default;

  virtual int addStyle(DWORD bits);
  virtual int create(HWND parent, const std::string& text);
  virtual void setText(const std::string& text);
  virtual HWND getHwnd();

 protected:
  HWND hwnd = nullptr;
  DWORD style = WS_CHILD | WS_VISIBLE;
};
