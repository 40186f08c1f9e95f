// The seams' storage: the message trace, the clock offset, the call counters and the refused class.
#include "base/Seams.h"

namespace platform::seams {

bool tracing = false;
std::vector<TracedMessage> trace;
std::atomic<DWORD> clockOffset{0};
int initCommonControlsCalls = 0;
int initCommonControlsExCalls = 0;
int beeps = 0;
std::u16string refusedChildClass;

}  // namespace platform::seams
