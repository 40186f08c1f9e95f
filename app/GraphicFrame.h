// The viewer's picture window: knows the view of the picture it shows and turns a press or drag
// into that pixel's point of the plane, which it tells its target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PackedPixel.h"
#include "GraphicBase.h"
#include "gmpp.h"

// Sent as WM_COMMAND to the target after each picked point.
constexpr UINT POINT_PICKED = 513;

class GraphicFrame : public GraphicBase {
 public:
  GraphicFrame(std::string title, const std::string& className);

  int onCreate() override;
  int reservedHook() override;
  int onSize(int width, int height) override;
  int onMouse(int modifiers, int event, int x, int y) override;

  // Copies the picture into the bitmap; nothing beyond the bitmap's words, nothing without one.
  virtual int setPixels(const std::vector<PackedPixel>& pixels);
  virtual int setNotifyTarget(std::shared_ptr<WindowBase> target);
  virtual int setViewDouble(double x, double y, double zoom);
  virtual int setView(gmpp::mpfRef x, gmpp::mpfRef y, gmpp::mpfRef zoom);

  gmpp::mpfRef viewX;
  gmpp::mpfRef viewY;
  gmpp::mpfRef viewZoom;
  gmpp::mpfRef clickedX;
  gmpp::mpfRef clickedY;

 protected:
  // Weak: the target (the control strip) reaches this window through its picture panel, and a
  // strong reference back would keep the whole group alive after its windows are gone.
  std::weak_ptr<WindowBase> notifyTarget;
};
