// Parts of a window's non-client area that other rooms draw and drive: the menu bar (shell/) and the
// standard scroll bars (controls/). The window manager reserves their space, hit-tests them and calls these.
#pragma once

#include <windows.h>

namespace platform {

constexpr int menuBarHeight = 20;
constexpr int scrollBarSize = 17;

// shell/: `bar` is in window coordinates of `windowDC` (the whole window's DC).
void paintMenuBar(HWND window, HDC windowDC, const RECT& bar);
// shell/: a press on the menu bar at `screenPoint`; opens the popup under it and runs the menu until closed.
void trackMenuBar(HWND window, POINT screenPoint);
// shell/: Alt or F10 released alone on `window` (keyboard access to the bar).
void activateMenuBarByKey(HWND window);

// controls/: draws the visible standard bars (and the corner box between two) of `window`.
void paintScrollBars(HWND window, HDC windowDC);
// controls/: a press on standard bar `bar` (SB_HORZ or SB_VERT) at `screenPoint`; runs the tracking until release.
void trackScrollBar(HWND window, int bar, POINT screenPoint);

}  // namespace platform
