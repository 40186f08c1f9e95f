// The shell's entry in core's table of upper floors.
#pragma once

#include "backend/UpperFloors.h"

namespace platform::shell {
void start(UpperFloors& floors);
}  // namespace platform::shell
