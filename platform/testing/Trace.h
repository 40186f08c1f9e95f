// A record of the messages windows receive from the layer (sent, dispatched and those the layer sends
// itself), for tests of message order. Calls through CallWindowProcW are not recorded again.
#pragma once

#include <windows.h>

#include <vector>

#include "base/Seams.h"

namespace platform::testing {

using TracedMessage = seams::TracedMessage;

void startTrace();
// Stops recording and returns what was recorded since startTrace.
std::vector<TracedMessage> stopTrace();
// The recorded messages of one window, in order (recording goes on).
std::vector<UINT> tracedMessages(HWND hwnd);

}  // namespace platform::testing
