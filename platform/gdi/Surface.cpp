// A top-level window's pixels and the device contexts drawing on them.
#include "gdi/Surface.h"

#include <algorithm>

#include "gdi/GdiObjects.h"

namespace platform {

// Negative sizes clamp to 0; the pixel buffer is rebuilt zeroed and all of it is marked dirty.
void Surface::resize(int newWidth, int newHeight) {
  width = std::max(0, newWidth);
  height = std::max(0, newHeight);
  pixels.assign(static_cast<size_t>(width) * height, 0);
  dirty = RECT{0, 0, width, height};
}

void Surface::markDirty(const RECT& area) {
  if (gdi::isEmpty(area)) return;
  // Replacing an empty dirty area stops a min/max merge from stretching it out to (0,0).
  if (gdi::isEmpty(dirty)) {
    dirty = area;
    return;
  }
  dirty = RECT{std::min(dirty.left, area.left), std::min(dirty.top, area.top), std::max(dirty.right, area.right),
               std::max(dirty.bottom, area.bottom)};
}

RECT Surface::takeDirty() {
  RECT taken = dirty;
  dirty = RECT{0, 0, 0, 0};
  return taken;
}

HDC createSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, ClipRects clip) {
  if (!surface) return nullptr;
  gdi::GdiObjects& objects = gdi::GdiObjects::instance();
  gdi::DeviceContext dc;
  dc.surface = std::move(surface);
  dc.origin = origin;
  dc.clip = gdi::disjointRects(clip);
  // The default pen, brush and font come from the stock table; bitmap stays null, so PixelTarget
  // draws on the surface.
  dc.pen = objects.stock(BLACK_PEN);
  dc.brush = objects.stock(WHITE_BRUSH);
  dc.font = objects.stock(SYSTEM_FONT);
  return objects.addDC(std::move(dc));
}

BOOL moveSurfaceDC(HDC dc, POINT origin, ClipRects clip) {
  gdi::DeviceContext* context = gdi::GdiObjects::instance().findDC(dc);
  // Memory DCs, which have no surface, are refused, so only DCs made by createSurfaceDC change
  // here.
  if (!context || !context->surface) return FALSE;
  context->origin = origin;
  context->clip = gdi::disjointRects(clip);
  return TRUE;
}

BOOL releaseSurfaceDC(HDC dc) {
  gdi::GdiObjects& objects = gdi::GdiObjects::instance();
  gdi::DeviceContext* context = objects.findDC(dc);
  if (!context || !context->surface) return FALSE;
  // The DeviceContext is destroyed here, so any pointer that findDC gave for this handle is
  // dangling afterwards.
  return objects.removeDC(dc);
}

}  // namespace platform
