// The shared class background.
#include "GdiObject.h"

HBRUSH buttonFaceBrush() {
  static const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  return brush;
}
