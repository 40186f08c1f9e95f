// timeGetTime: milliseconds of the steady clock, wrapping at 2^32.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <chrono>

#include "base/Seams.h"

// Returns the steady clock's milliseconds plus seams::clockOffset, so a test can move the reading.
DWORD WINAPI timeGetTime(void) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The casts keep only the low 32 bits of the count, and adding the offset wraps in the same way.
  return static_cast<DWORD>(static_cast<uint64_t>(ms)) + platform::seams::clockOffset.load();
}

// A zero period is refused; every other is accepted and changes nothing.
MMRESULT WINAPI timeBeginPeriod(UINT period) { return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }
MMRESULT WINAPI timeEndPeriod(UINT period) { return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }
