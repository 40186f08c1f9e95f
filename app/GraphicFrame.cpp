// The picture window's view: presses and drags turned into a new centre and zoom for the engine.
#include "GraphicFrame.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "PixelToPlane.h"

using gmpp::mpf;
using gmpp::mpfRef;

GraphicFrame::GraphicFrame(std::string title, const std::string& className)
    : GraphicBase(std::move(title), className),
      viewX(std::make_shared<mpf>(std::string("0.0"))),
      viewY(std::make_shared<mpf>(std::string("0.0"))),
      viewZoom(std::make_shared<mpf>(std::string("1.0"))) {}

int GraphicFrame::onCreate() { return 0; }
int GraphicFrame::reservedHook() { return 0; }
int GraphicFrame::onSize(int, int) { return 0; }

// Copies at most width × height words, so a shorter vector leaves the rest of the bitmap as it
// was.
int GraphicFrame::setPixels(const std::vector<PackedPixel>& pixels) {
  uint32_t* target = getBits();
  if (!target) return 0;
  // The product is formed in size_t, so a large picture's word count cannot overflow int.
  const std::size_t capacity = static_cast<std::size_t>(getImageWidth()) * static_cast<std::size_t>(getImageHeight());
  std::memcpy(target, pixels.data(), std::min(pixels.size(), capacity) * sizeof(PackedPixel));
  return 0;
}

int GraphicFrame::setNotifyTarget(std::shared_ptr<WindowBase> target) {
  notifyTarget = std::move(target);
  return 0;
}

int GraphicFrame::setViewDouble(double x, double y, double zoom) {
  return setView(std::make_shared<mpf>(x), std::make_shared<mpf>(y), std::make_shared<mpf>(zoom));
}

int GraphicFrame::setView(mpfRef x, mpfRef y, mpfRef zoom) {
  viewX = std::move(x);
  viewY = std::move(y);
  viewZoom = std::move(zoom);
  return 0;
}

// Only event 1 counts: mouse keeps event 1 through moves after a press, so a drag picks a new
// point at every move, while releases (2) and double clicks (4) pick nothing.
int GraphicFrame::onMouse(int, int event, int x, int y) {
  if (event != 1) return 0;  // a press, or a move while the button is held
  const std::optional<MpfPlanePoint> point =
      pixelToPlane(x, y, getImageWidth(), getImageHeight(), *viewX, *viewY, *viewZoom);
  // Without a plane point, the last picked point stays and no notice is sent.
  if (!point) return 0;
  clickedX = point->x;
  clickedY = point->y;
  // The lock holds the target for the send; a target already gone is simply not told.
  if (const std::shared_ptr<WindowBase> target = notifyTarget.lock())
    sendMessageTo(target->getHwnd(), WM_COMMAND, POINT_PICKED, 0);
  return 0;
}
