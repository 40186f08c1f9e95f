// The check box: a BUTTON control made as a window object, and its checked state.
#include "CheckBox.h"

#include <utility>

CheckBox::CheckBox(std::string title) : WindowObject(std::move(title)) {
  setClassName("BUTTON");
  setStyle(WS_CHILD | WS_VISIBLE | BS_CHECKBOX);
}

int CheckBox::enable() { return afterHandlers(EnableWindow(getHwnd(), TRUE)); }
int CheckBox::disable() { return afterHandlers(EnableWindow(getHwnd(), FALSE)); }
int CheckBox::getCheck() { return static_cast<int>(sendMessage(BM_GETCHECK, 0, 0)); }
int CheckBox::setCheck(int state) { return static_cast<int>(sendMessage(BM_SETCHECK, state, 0)); }
