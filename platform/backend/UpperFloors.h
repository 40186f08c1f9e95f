// What the lower floors need of the floors above them and may not call by name: the menu bar (shell/), the
// standard scroll bars and the system window classes (controls/, shell/) for core, the frame zones (core)
// for the display, the context menu (shell/) for the controls. The upper floors fill this one table when the layer
// starts (platform/Start.cpp), before the first window exists.
#pragma once

#include <windows.h>

#include "backend/Backend.h"

#include <span>

namespace platform {

// One row of a control's context menu; id 0 is a separator.
struct ContextMenuItem {
  const char16_t* text = nullptr;
  UINT id = 0;
  bool enabled = true;
};

struct UpperFloors {
  // Each registers its floor's classes through registerSystemClass; called once, before the first lookup.
  void (*registerControlClasses)() = nullptr;
  void (*registerShellClasses)() = nullptr;

  // `bar` is in window coordinates of `windowDC` (the whole window's DC).
  void (*paintMenuBar)(HWND window, HDC windowDC, const RECT& bar) = nullptr;
  // A press on the menu bar at `screenPoint`: opens the popup under it and runs the menu until closed.
  void (*trackMenuBar)(HWND window, POINT screenPoint) = nullptr;
  // Ends the menu being tracked, if any (its loop closes it).
  void (*endMenu)() = nullptr;
  // Alt or F10 released alone on `window` (keyboard access to the bar).
  void (*activateMenuBarByKey)(HWND window) = nullptr;
  BOOL(WINAPI* destroyMenu)(HMENU menu) = nullptr;
  // Shows `items` with the top-left at `screenPoint` and runs the menu until it closes: the chosen id, 0 for none.
  UINT (*trackContextMenu)(HWND window, POINT screenPoint, std::span<const ContextMenuItem> items) = nullptr;

  // What the frame of top-level `window` has at `point` (window coordinates), asked by the display when
  // the desktop moves and sizes a window itself (core's default window procedure answers).
  FrameZone (*frameZoneOf)(SurfaceId window, POINT point) = nullptr;

  // Draws the visible standard bars (and the corner box between two) of `window`.
  void (*paintScrollBars)(HWND window, HDC windowDC) = nullptr;
  // A press on standard bar `bar` (SB_HORZ or SB_VERT) at `screenPoint`: runs the tracking until release.
  void (*trackScrollBar)(HWND window, int bar, POINT screenPoint) = nullptr;
};

UpperFloors& upperFloors();

}  // namespace platform
