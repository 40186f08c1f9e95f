/*
 * Keeps a process-wide record of messages: recordMessage appends only while recording, startTrace
 * clears earlier entries, stopTrace hands the list over, tracedMessages filters it by window.
 */
#include "testing/Trace.h"

namespace platform::testing {

namespace {
bool recording = false;
std::vector<TracedMessage> recorded;
}  // namespace

void startTrace() {
  recorded.clear();
  recording = true;
}

std::vector<TracedMessage> stopTrace() {
  recording = false;
  return std::move(recorded);
}

std::vector<UINT> tracedMessages(HWND hwnd) {
  std::vector<UINT> out;
  for (const TracedMessage& m : recorded)
    if (m.hwnd == hwnd) out.push_back(m.message);
  return out;
}

void recordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (recording) recorded.push_back({hwnd, message, wParam, lParam});
}

}  // namespace platform::testing
