// The clock seam of the tests: timeGetTime shifted.
#pragma once

#include <windef.h>

namespace platform::testing {
// Shifts timeGetTime by `offset` milliseconds, so a test can cross the 2^32 wrap.
void setClockOffset(DWORD offset);
}  // namespace platform::testing
