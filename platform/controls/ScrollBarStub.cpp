// Placeholder until the standard scroll bars exist; replaced by controls/'s scroll bar code.
#include "core/NonClientParts.h"

namespace platform {
void paintScrollBars(HWND, HDC) {}
void trackScrollBar(HWND, int, POINT) {}
}  // namespace platform
