// The controls' entry in core's table of upper floors.
#pragma once

#include "backend/UpperFloors.h"

namespace platform::controls {
void start(UpperFloors& floors);
}  // namespace platform::controls
