// The message box: its text and title converted, shown modally, the pressed button returned.
#include "MsgBox.h"

#include <utility>

#include "TextConversion.h"
#include "WindowBase.h"

MsgBox::MsgBox(HWND owner, std::string text, std::string caption, UINT type)
    : owner(owner), text(std::move(text)), caption(std::move(caption)), type(type) {}

int MsgBox::show() {
  const WString wideText = toUtf16(text);
  const WString wideCaption = toUtf16(caption);
  const int r = MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), type);
  // The box's own loop dispatches the thread's messages.
  rethrowWindowException();
  return r;
}
