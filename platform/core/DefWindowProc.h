// The parts of a window's frame as the default window procedure lays them out, and the frame-zone answer
// the display asks for when the desktop moves and sizes a window itself.
#pragma once

#include <windows.h>

#include "backend/Backend.h"

namespace platform {

struct Window;

constexpr int menuBarHeight = 20;
constexpr int scrollBarSize = 17;

// Parts of the frame in window coordinates (empty when the window has none).
RECT captionRect(const Window* w);
RECT closeBoxRect(const Window* w);
// False for a class with CS_NOCLOSE: its close box is shown disabled and closes nothing.
bool closeEnabled(const Window* w);
RECT maximizeBoxRect(const Window* w);
RECT minimizeBoxRect(const Window* w);
RECT menuBarRect(const Window* w);
// What the frame of a top-level window has at `point` (window coordinates); geometric, no message is sent.
FrameZone frameZoneOf(SurfaceId surface, POINT point);

}  // namespace platform
