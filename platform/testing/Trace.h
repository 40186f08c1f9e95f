// A record of the messages windows receive from the layer (sent, dispatched and those the layer sends
// itself), for tests of message order. Calls through CallWindowProcW are not recorded again.
#pragma once

#include <windows.h>

#include <vector>

namespace platform::testing {

struct TracedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

void startTrace();
// Stops recording and returns what was recorded since startTrace.
std::vector<TracedMessage> stopTrace();
// The recorded messages of one window, in order (recording goes on).
std::vector<UINT> tracedMessages(HWND hwnd);

// Called by the window manager for every message it delivers.
void recordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::testing
