// The mapping from a pixel of the picture to its point of the plane, in the two number kinds that use it.
#pragma once

#include <mpfr.h>

#include <optional>

#include "gmpp.h"

// Pixel (col, row) of a width x height picture with centre (cx, cy) and zoom z is the point
// (cx + 4 (col - width/2) / (z width), cy + 4 (row - height/2) / (z width)): both axes divide by z * width,
// so pixels are square and the plane shown is 4 / z wide; the imaginary part grows downwards.
// Each form takes the same steps in the same order, so each is the rule rounded at its own precision.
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

// One axis in MPFR numbers, every step rounded in `rnd` at the precision of `to`: the MPFR rows' form, with
// half the extent (width/2 or height/2) and the divisor z * width made once for all the pixels of a row.
void pixelToPlane(mpfr_ptr to, int pixel, mpfr_srcptr halfExtent, mpfr_srcptr divisor, mpfr_srcptr centre,
                  mpfr_rnd_t rnd);
