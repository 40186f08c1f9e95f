// The pixel-to-plane mapping in long double, in gmpp numbers and in MPFR numbers.
#include "PixelToPlane.h"

using gmpp::mpf;
using gmpp::mpfRef;

PlanePoint pixelToPlane(int col, int row, int width, int height, long double cx, long double cy, long double zoom) {
  const long double w = width;
  const long double h = height;
  const long double s = zoom * w;
  // Example: width 640, zoom 1 and col 0 give (0 - 320) * 4 / 640 = -2, so the left edge is cx - 2
  // and the row spans 4 / zoom.
  return {((col - w / 2) * 4) / s + cx, (4 * (row - h / 2)) / s + cy};
}

std::optional<MpfPlanePoint> pixelToPlane(int col, int row, int width, int height, const mpf& cx, const mpf& cy,
                                          const mpf& zoom) {
  const mpf w(width);
  const mpfRef s = zoom * w;
  // Checked before either axis divides by s, so a zoom of 0 or a width of 0 gives nothing.
  if (s->compare(mpf(0)) == 0) return std::nullopt;
  auto axis = [&](int pixel, int extent, const mpf& centre) {
    const mpfRef offset = (mpf(pixel) - *(mpf(extent) / 2u))->mulSi(4);
    return *(*offset / *s) + centre;
  };
  return MpfPlanePoint{axis(col, width, cx), axis(row, height, cy)};
}

void pixelToPlane(mpfr_ptr to, int pixel, mpfr_srcptr halfExtent, mpfr_srcptr divisor, mpfr_srcptr centre,
                  mpfr_rnd_t rnd) {
  // Each of the five steps rounds in rnd at the precision of `to`; halfExtent and divisor arrive
  // already rounded from the caller.
  mpfr_set_si(to, pixel, rnd);
  mpfr_sub(to, to, halfExtent, rnd);
  mpfr_mul_ui(to, to, 4, rnd);
  mpfr_div(to, to, divisor, rnd);
  mpfr_add(to, to, centre, rnd);
}
