// The test acts as the user: it selects the headless backend and drives the program's own message loop.
#pragma once

#include <windows.h>

namespace platform::testing {

// Makes the headless backend the layer's backend (before the first window).
void useHeadless();

}  // namespace platform::testing
