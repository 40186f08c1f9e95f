// The push button: a BUTTON control made as a window object.
#include "PushButton.h"

#include <utility>

PushButton::PushButton(std::string title) : WindowObject(std::move(title)) {
  setClassName("BUTTON");
  setStyle(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
}

int PushButton::getCheck() { return static_cast<int>(sendMessage(BM_GETCHECK, 0, 0)); }
