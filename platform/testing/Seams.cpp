// The test-facing side of the layer's seams.
#include "base/Seams.h"
#include "testing/Clock.h"
#include "testing/CommonControlsCounters.h"
#include "testing/Trace.h"

namespace platform::testing {

// Any earlier trace is discarded, so the trace holds only messages from this start.
void startTrace() {
  seams::trace.clear();
  seams::tracing = true;
}

// Recording stops before the trace is handed over, so no message can be added while it moves out.
std::vector<TracedMessage> stopTrace() {
  seams::tracing = false;
  return std::move(seams::trace);
}

// Reads the trace in recording order, keeping only the given window's messages.
std::vector<UINT> tracedMessages(HWND hwnd) {
  std::vector<UINT> out;
  for (const TracedMessage& m : seams::trace)
    if (m.hwnd == hwnd) out.push_back(m.message);
  return out;
}

void setClockOffset(DWORD offset) { seams::clockOffset.store(offset); }

int initCommonControlsCalls() { return seams::initCommonControlsCalls; }
int initCommonControlsExCalls() { return seams::initCommonControlsExCalls; }
// Both counters are reset together, so later reads count from the same point.
void resetCommonControlsCalls() { seams::initCommonControlsCalls = seams::initCommonControlsExCalls = 0; }

}  // namespace platform::testing
