// Set-up of the common-control library. The classes are registered at layer start, so these only count.
#include <commctrl.h>

#include "base/Seams.h"

void WINAPI InitCommonControls(void) { ++platform::seams::initCommonControlsCalls; }

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
  ++platform::seams::initCommonControlsExCalls;
  return TRUE;
}
