// The up-down control made as a window object: its range, position and buddy.
#include "UpDownCtrl.h"

#include <utility>

#include "CommonControl.h"

UpDownCtrl::UpDownCtrl(std::string title) : WindowObject(std::move(title)) {
  // The up-down class is loaded before the window is made.
  CommonControlEx(ICC_UPDOWN_CLASS);
  setClassName("msctls_updown32");
  setStyle(WS_CHILD | WS_VISIBLE);
}

// UDM_GETPOS puts the position in the low word and a nonzero error flag in the high word; both are
// returned in the int.
int UpDownCtrl::getPos() { return getHwnd() ? static_cast<int>(sendMessage(UDM_GETPOS, 0, 0)) : -1; }

int UpDownCtrl::setPos(int position, bool redraw) {
  return getHwnd() ? static_cast<int>(sendMessage(UDM_SETPOS, redraw, position)) : -1;
}

int UpDownCtrl::setRange(int upEnd, int downEnd, bool redraw) {
  // MAKELONG puts upEnd in the low word and downEnd in the high word, so each end is cut to 16
  // bits.
  return getHwnd() ? static_cast<int>(sendMessage(UDM_SETRANGE, redraw, MAKELONG(upEnd, downEnd))) : -1;
}
