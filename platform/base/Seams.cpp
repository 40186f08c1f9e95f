// The seams' storage: the message trace, the clock offset and the call counters.
#include "base/Seams.h"

namespace platform::seams {

bool tracing = false;
std::vector<TracedMessage> trace;
std::atomic<DWORD> clockOffset{0};
int initCommonControlsCalls = 0;
int initCommonControlsExCalls = 0;
int beeps = 0;

}  // namespace platform::seams
