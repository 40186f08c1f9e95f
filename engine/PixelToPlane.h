// The mapping from a pixel of the picture to its point of the plane, in the two number kinds that use it.
#pragma once

#include <optional>

#include "gmpp.h"

// Pixel (col, row) of a width x height picture with centre (cx, cy) and zoom z is the point
// (cx + 4 (col - width/2) / (z width), cy + 4 (row - height/2) / (z width)): both axes divide by z * width,
// so pixels are square and the plane shown is 4 / z wide; the imaginary part grows downwards.
// Each form takes the same steps in the same order, so each is the rule rounded at its own precision. The
// MPFR rows take them as well, in MPFR numbers rounded in the engine's mode: exactly rounded steps that
// cannot pass through either form here, with the half width and the divisor kept out of their column loop.
struct PlanePoint {
  long double x;
  long double y;
};
PlanePoint pixelToPlane(int col, int row, int width, int height, long double cx, long double cy, long double zoom);

// At the program-wide precision, every step a new number: the point a press in the picture picks. Nothing
// when z * width is 0, which GMP cannot divide by.
struct MpfPlanePoint {
  gmpp::mpfRef x;
  gmpp::mpfRef y;
};
std::optional<MpfPlanePoint> pixelToPlane(int col, int row, int width, int height, const gmpp::mpf& cx,
                                          const gmpp::mpf& cy, const gmpp::mpf& zoom);
