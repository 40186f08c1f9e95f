// Helpers for tests that work the standard and common controls as a user would: where to point.
#pragma once

#include <windows.h>

#include "controls/ScrollBar.h"

namespace platform::testing {

using ScrollPart = controls::ScrollBar::Part;

// The centre of a part of a scroll bar in screen coordinates: a window's SB_HORZ / SB_VERT bar or a
// SCROLLBAR control's own (SB_CTL). {0, 0} when the bar does not show that part.
POINT scrollBarPoint(HWND hwnd, int bar, ScrollPart part);
// The centre of an up-down control's up (top) or down arrow, in screen coordinates.
POINT upDownArrow(HWND upDown, bool up);
// The bar's range, page, position and track position; all 0 for a bar never set.
SCROLLINFO scrollInfo(HWND hwnd, int bar);

}  // namespace platform::testing
