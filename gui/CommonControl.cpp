// Loading the common-control library, once for the basic set and each time for the extended one.
#include "CommonControl.h"

bool commonControlsInitialised = false;

CommonControl::CommonControl() {
  if (commonControlsInitialised) return;
  InitCommonControls();
  commonControlsInitialised = true;
}

CommonControlEx::CommonControlEx() : CommonControlEx(0) {}

CommonControlEx::CommonControlEx(DWORD classes) {
  icex.dwICC = classes;
  InitCommonControlsEx(&icex);
}
