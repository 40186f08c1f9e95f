// A tooltip window whose one tool is the whole client area of its owner. Not a window object.
#pragma once

#include <string>

#include "TextConversion.h"
#include "Win32Api.h"

extern UINT nextToolTipId;

class ToolTip {
 public:
  ToolTip();
  virtual ~ToolTip() = default;

  virtual int setText(const std::string& text);
  virtual int create(HWND owner);
  virtual int addTool();
  virtual int updateRect();

 protected:
  HWND hwnd = nullptr;
  DWORD style = TTS_ALWAYSTIP;
  TOOLINFOW toolInfo{};
  std::string text;

 private:
  WString toolText;  // what toolInfo.lpszText points at
};
