// winmm: the millisecond clock.
#pragma once

#include "windef.h"

// Milliseconds since an arbitrary start, monotonic, wrapping at 2^32. Thread-safe.
DWORD WINAPI timeGetTime(void);
