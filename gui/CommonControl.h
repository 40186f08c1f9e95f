// Preparing the common-control library before one of its controls is made. Both classes do their
// work in the constructor; their users make them and drop them at once.
#pragma once

#include "Win32Api.h"

extern bool commonControlsInitialised;

// InitCommonControls once per process.
class CommonControl {
 public:
  CommonControl();
};

// InitCommonControlsEx with the named classes, every time.
class CommonControlEx {
 public:
  CommonControlEx();
  explicit CommonControlEx(DWORD classes);

  INITCOMMONCONTROLSEX icex{sizeof(INITCOMMONCONTROLSEX), 0};
};
