// winmm: the millisecond clock.
#pragma once

#include "windef.h"

// Milliseconds since an arbitrary start, monotonic, wrapping at 2^32. Thread-safe.
DWORD WINAPI timeGetTime(void);

typedef UINT MMRESULT;
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

// Timer resolution requests: accepted and ignored (the clock is always fine-grained here).
MMRESULT WINAPI timeBeginPeriod(UINT period);
MMRESULT WINAPI timeEndPeriod(UINT period);
