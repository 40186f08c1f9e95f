// Where the window manager and GDI meet: the pixels of a top-level window and device contexts on them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The pixels of one top-level window (frame, caption, menu bar and client area), 0x00RRGGBB,
// row by row from the top. `dirty` collects what drawing changed since the last present.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  RECT dirty{0, 0, 0, 0};

  void resize(int newWidth, int newHeight);
  void markDirty(const RECT& area);
  // Returns the dirty area and empties it.
  RECT takeDirty();
};

// The area a device context may draw in: rectangles in surface coordinates.
using ClipRects = std::vector<RECT>;

// A device context drawing into `surface`; the DC's (0,0) lies at `origin` on the surface.
HDC createSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, ClipRects clip);
// Gives a DC made by createSurfaceDC a new origin and clip (a held window DC whose window moved or
// changed size); its objects and attributes stay. FALSE for any other handle.
BOOL moveSurfaceDC(HDC dc, POINT origin, ClipRects clip);
// Frees a DC made by createSurfaceDC; FALSE for any other handle.
BOOL releaseSurfaceDC(HDC dc);

}  // namespace platform
