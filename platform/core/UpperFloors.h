// What core needs of the floors above it and may not call by name: the menu bar (shell/), the standard
// scroll bars and the system window classes (controls/, shell/). Those floors fill this table when the
// layer starts (platform/Start.cpp), before the first window exists; core reserves the parts' space,
// hit-tests them and calls through it.
#pragma once

#include <windows.h>

namespace platform {

constexpr int menuBarHeight = 20;
constexpr int scrollBarSize = 17;

struct UpperFloors {
  // Each registers its floor's classes through registerSystemClass; called once, before the first lookup.
  void (*registerControlClasses)() = nullptr;
  void (*registerShellClasses)() = nullptr;

  // `bar` is in window coordinates of `windowDC` (the whole window's DC).
  void (*paintMenuBar)(HWND window, HDC windowDC, const RECT& bar) = nullptr;
  // A press on the menu bar at `screenPoint`: opens the popup under it and runs the menu until closed.
  void (*trackMenuBar)(HWND window, POINT screenPoint) = nullptr;
  // Alt or F10 released alone on `window` (keyboard access to the bar).
  void (*activateMenuBarByKey)(HWND window) = nullptr;
  BOOL(WINAPI* destroyMenu)(HMENU menu) = nullptr;

  // Draws the visible standard bars (and the corner box between two) of `window`.
  void (*paintScrollBars)(HWND window, HDC windowDC) = nullptr;
  // A press on standard bar `bar` (SB_HORZ or SB_VERT) at `screenPoint`: runs the tracking until release.
  void (*trackScrollBar)(HWND window, int bar, POINT screenPoint) = nullptr;
};

UpperFloors& upperFloors();

// Registers a class that every module finds, whatever instance (or NULL) the caller passes.
// 0 when a system class of that name (compared without regard to case) exists.
ATOM registerSystemClass(const WNDCLASSEXW& wc);

}  // namespace platform
