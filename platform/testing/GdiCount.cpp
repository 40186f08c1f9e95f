// The count of live GDI objects, read from the handle table.
#include "testing/GdiCount.h"

#include "gdi/GdiObjects.h"

namespace platform::testing {
std::size_t liveGdiObjects() { return gdi::GdiObjects::instance().liveCount(); }
}  // namespace platform::testing
