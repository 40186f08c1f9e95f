// The layer starts with the program: the floors above fill the table of upward calls (menu bar, scroll
// bars, system classes for core; the frame zones for the display) before the first window exists.
#include "backend/UpperFloors.h"
#include "controls/ControlClasses.h"
#include "core/DefWindowProc.h"
#include "shell/Shell.h"

namespace {

const bool started = [] {
  platform::controls::start(platform::upperFloors());
  platform::shell::start(platform::upperFloors());
  platform::upperFloors().frameZoneOf = platform::frameZoneOf;
  return true;
}();

}  // namespace
