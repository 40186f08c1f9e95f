#include "backend/Backend.h"

#include "backend/Headless.h"

namespace platform {

namespace {
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> instance;
  return instance;
}
}  // namespace

Backend& backend() {
  if (!current()) current() = makeDefaultBackend();
  return *current();
}

void selectBackend(std::unique_ptr<Backend> chosen) { current() = std::move(chosen); }

std::unique_ptr<Backend> makeDefaultBackend() { return std::make_unique<Headless>(); }

}  // namespace platform
