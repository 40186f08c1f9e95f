// The count of GDI objects the program holds, for tests of what it frees.
#pragma once

#include <cstddef>

namespace platform::testing {
// Pens, brushes, fonts, bitmaps and device contexts made and not yet deleted (stock objects not counted).
std::size_t liveGdiObjects();
}  // namespace platform::testing
