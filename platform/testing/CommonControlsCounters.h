// The common-control counters the tests read.
#pragma once

namespace platform::testing {
// How often the program called InitCommonControls / InitCommonControlsEx since the last reset.
int initCommonControlsCalls();
int initCommonControlsExCalls();
void resetCommonControlsCalls();
}  // namespace platform::testing
