// What tests read of the layer's working, in one place: the floors record here as they work, and only
// testing/ reads and resets it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace platform::seams {

struct TracedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages windows receive from the layer, kept while `tracing` is set.
extern bool tracing;
extern std::vector<TracedMessage> trace;
inline void recordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (tracing) trace.push_back({hwnd, message, wParam, lParam});
}

// Added to timeGetTime, so that a test can cross the 2^32 wrap.
extern std::atomic<DWORD> clockOffset;

// Calls of InitCommonControls and InitCommonControlsEx, and of MessageBeep.
extern int initCommonControlsCalls;
extern int initCommonControlsExCalls;
extern int beeps;

// A class whose child windows CreateWindowExW refuses (compared without regard to case); empty: none.
extern std::u16string refusedChildClass;

}  // namespace platform::seams
