// Invalidation, WM_PAINT generation, device contexts on window surfaces, the non-client drawing the layer
// does itself, and presenting changed pixels through the backend.
#pragma once

#include <windows.h>

#include "core/Region.h"

namespace platform {

struct Window;

class Painter {
 public:
  // Adds `area` (client coordinates; null = the whole client area) to the window's update region.
  // `children`: also the visible descendants under it (by default when the window lacks WS_CLIPCHILDREN,
  // since its painting covers them).
  enum class Children { UnlessClipped, All, None };
  static void invalidate(Window* w, const RECT* area, bool erase, Children children = Children::UnlessClipped);
  // The window's whole outer area, frame and every descendant included (shown, moved).
  static void invalidateEverything(Window* w);
  // Something on `parent`'s client area (parent-client coordinates) went away: repaint what lies beneath.
  static void invalidateBeneath(Window* parent, const RECT& area);
  static void validate(Window* w, const RECT* area);

  // The first visible window (parents before children) that needs a WM_PAINT; frames needing only a
  // redraw are drawn on the way. Null when nothing needs painting.
  static Window* nextToPaint(Window* within = nullptr);
  // Draws the frame, caption, menu bar and scroll bars (DefWindowProcW's WM_NCPAINT).
  static void drawFrame(Window* w);

  // The area of `w` that drawing may touch, in surface coordinates: its client area (or whole window)
  // clipped by its ancestors, by WS_CLIPCHILDREN and WS_CLIPSIBLINGS.
  static Region visibleRegion(const Window* w, bool wholeWindow);
  static HDC clientDC(Window* w, const Region* limit);
  static HDC windowDC(Window* w);

  // Shows what changed on every top-level surface.
  static void presentAll();
  // Keeps a top-level window's pixels (top-left aligned) across a size change.
  static void resizeSurface(Window* top);
};

}  // namespace platform
