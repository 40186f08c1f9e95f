// The status window: made once with its parent, and the text it shows.
#include "StatusBar.h"

#include "CommonControl.h"
#include "TextConversion.h"
#include "WindowBase.h"

// Common controls are initialised before any status window can be made.
StatusBar::StatusBar() { CommonControl(); }

int StatusBar::addStyle(DWORD bits) {
  style |= bits;
  return 0;
}

int StatusBar::create(HWND parent, const std::string& text) {
  // A second create does nothing and returns 0, even for another parent.
  if (hwnd) return 0;
  const WString converted = toUtf16(text);
  // The control id is always 1; rethrowWindowException follows calls that can run the program's
  // window procedures.
  hwnd = CreateStatusWindowW(static_cast<LONG>(style), converted.c_str(), parent, 1);
  rethrowWindowException();
  return hwnd ? 0 : -1;
}

void StatusBar::setText(const std::string& text) {
  // Before create, setText does nothing; the text goes to part 0.
  if (!hwnd) return;
  const WString converted = toUtf16(text);
  SendMessageW(hwnd, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(converted.c_str()));
  rethrowWindowException();
}

HWND StatusBar::getHwnd() { return hwnd; }
