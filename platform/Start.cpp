// The layer starts with the program: the floors above core fill core's table, and core answers the
// display's frame-zone question, before the first window exists.
#include "backend/Backend.h"
#include "controls/ControlClasses.h"
#include "core/DefWindowProc.h"
#include "core/UpperFloors.h"
#include "shell/Shell.h"

namespace {

const bool started = [] {
  platform::controls::start(platform::upperFloors());
  platform::shell::start(platform::upperFloors());
  platform::setFrameZoneQuery(platform::frameZoneOf);
  return true;
}();

}  // namespace
