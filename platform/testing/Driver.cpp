#include "testing/Driver.h"

#include "backend/Headless.h"

namespace platform::testing {

void useHeadless() { selectBackend(std::make_unique<Headless>()); }

}  // namespace platform::testing
