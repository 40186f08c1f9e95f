// Where to point at scroll bars and controls, in screen coordinates.
#include "testing/Controls.h"

namespace platform::testing {

POINT scrollBarPoint(HWND hwnd, int bar, ScrollPart part) {
  RECT r = controls::scrollBarPartRect(hwnd, bar, part);
  // A bar that does not show the part has an empty rect, which gives {0, 0}.
  if (IsRectEmpty(&r)) return POINT{0, 0};
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT upDownArrow(HWND upDown, bool up) {
  RECT r{};
  GetClientRect(upDown, &r);
  // Example: a control 20 pixels high gives y = 5 for up and y = 15 for down, both at the
  // horizontal centre.
  POINT at{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4};
  ClientToScreen(upDown, &at);
  return at;
}

SCROLLINFO scrollInfo(HWND hwnd, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  // When the bar has no scroll info, the result is all zeros but cbSize and fMask stay set.
  if (!GetScrollInfo(hwnd, bar, &info)) info = SCROLLINFO{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  return info;
}

}  // namespace platform::testing
