// The backend in use (the display unless a test selects another) and the frame-zone query.
#include "backend/Backend.h"

#include "backend/Sdl.h"
#include "backend/UpperFloors.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
// A function-local static is made on first use, so callers during other static initialisation find
// it ready.
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> instance;
  return instance;
}
}  // namespace

Backend& backend() {
  // A backend chosen by selectBackend before this first call is kept; otherwise the default is
  // made here.
  if (!current()) current() = makeDefaultBackend();
  return *current();
}

void selectBackend(std::unique_ptr<Backend> chosen) { current() = std::move(chosen); }

std::unique_ptr<Backend> makeDefaultBackend() {
  std::string error;
  if (auto display = Sdl::open(error)) return display;
  std::fprintf(stderr, "no display: %s\n", error.c_str());
  std::exit(1);
}

UpperFloors& upperFloors() {
  static UpperFloors table;
  return table;
}

FrameZone frameZoneAt(SurfaceId window, POINT point) {
  // Until the window manager fills this entry, every point counts as client area.
  return upperFloors().frameZoneOf ? upperFloors().frameZoneOf(window, point) : FrameZone::Client;
}

}  // namespace platform
