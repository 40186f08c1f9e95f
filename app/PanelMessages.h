// Messages that the viewer's panels and main window take without doing anything: moves, sizes (the
// framework has laid the children out already) and the mouse messages 0x200 to 0x206.
#pragma once

#include "Win32Api.h"

inline bool isIgnoredPanelMessage(UINT message) {
  return message == WM_MOVE || message == WM_SIZE || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK);
}
