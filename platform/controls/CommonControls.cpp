// Set-up of the common-control library. The classes are registered at layer start, so these only count.
#include <commctrl.h>

#include "testing/CommonControlsCounters.h"

namespace {
int initCalls = 0;
int initExCalls = 0;
}  // namespace

void WINAPI InitCommonControls(void) { ++initCalls; }

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
  ++initExCalls;
  return TRUE;
}

namespace platform::testing {
int initCommonControlsCalls() { return initCalls; }
int initCommonControlsExCalls() { return initExCalls; }
void resetCommonControlsCalls() { initCalls = initExCalls = 0; }
}  // namespace platform::testing
