// The plain escape-time loops, one pixel after another.
#include "ReferenceEscape.h"

#include <mpfr.h>

#include <cmath>

// Maps each column to c so that the grid spans 4/zoom in width around (cx, cy), at the same scale
// vertically. It iterates z = z² + c from 0 and stores the first j whose new z exceeds 1e6 in
// magnitude, or NO_ESCAPE after maxCount steps.
void ReferenceEscape::rowExtended(Ccanvas& grid, int row, long double cx, long double cy, long double zoom) {
  for (int col = 0; col < grid.width; ++col) {
    const long double w = grid.width;
    const long double h = grid.height;
    const long double s = zoom * w;
    // Width 800 and zoom 1: column 0 gives (0 - 400) * 4 / 800 = -2 plus cx, and column 400 gives
    // cx itself.
    const long double cRe = ((col - w / 2) * 4) / s + cx;
    const long double cIm = (4 * (row - h / 2)) / s + cy;
    long double x = 0, y = 0;
    int count = NO_ESCAPE;
    for (int j = 0; j < grid.maxCount; ++j) {
      const long double re = x * x - y * y;
      // Twice x*y, written as two products to match the step order in rowMpfr.
      const long double im = x * y + y * x;
      const long double xn = re + cRe;
      const long double yn = im + cIm;
      // hypot avoids the overflow that squaring huge components could cause. The escape is tested
      // on the new z before it is stored, so a z that escapes at step 0 gives a count of 0.
      if (std::hypot(xn, yn) > 1000000.0L) {
        count = j;
        break;
      }
      x = xn;
      y = yn;
    }
    grid.pix[row][col].count = count;
  }
}

// Same mapping and loop as rowExtended, but each operation is rounded to nearest at precBits. The
// MPFR variables are set up once per row and cleared at the end.
void ReferenceEscape::rowMpfr(Ccanvas& grid, int row, int precBits, mpf_srcptr cx, mpf_srcptr cy,
                              mpf_srcptr zoom) {
  const mpfr_rnd_t rnd = MPFR_RNDN;
  mpfr_t COL, ROW, W, H, X0, Y0, Z, S, T, U, CR, CI, X, Y, XN, YN, L;
  // mpfr_inits2 and mpfr_clears take a null-terminated list, hence the trailing null pointer.
  mpfr_inits2(precBits, COL, ROW, W, H, X0, Y0, Z, S, T, U, CR, CI, X, Y, XN, YN, L, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_si(W, grid.width, rnd);
  mpfr_set_si(H, grid.height, rnd);
  mpfr_set_f(X0, cx, rnd);
  mpfr_set_f(Y0, cy, rnd);
  mpfr_set_f(Z, zoom, rnd);
  for (int col = 0; col < grid.width; ++col) {
    mpfr_set_si(COL, col, rnd);
    mpfr_set_si(ROW, row, rnd);
    mpfr_div_ui(T, W, 2, rnd);
    mpfr_sub(U, COL, T, rnd);
    mpfr_mul_ui(U, U, 4, rnd);
    // S (zoom times width) is computed here and reused for the imaginary part at the division
    // below.
    mpfr_mul(S, Z, W, rnd);
    mpfr_div(CR, U, S, rnd);
    mpfr_add(CR, CR, X0, rnd);
    mpfr_div_ui(T, H, 2, rnd);
    mpfr_sub(U, ROW, T, rnd);
    mpfr_mul_ui(U, U, 4, rnd);
    mpfr_div(CI, U, S, rnd);
    mpfr_add(CI, CI, Y0, rnd);
    mpfr_set_si(X, 0, rnd);
    mpfr_set_si(Y, 0, rnd);
    mpfr_set_d(L, 1000000.0, rnd);
    int count = NO_ESCAPE;
    for (int j = 0; j < grid.maxCount; ++j) {
      // XN = x² - y² + cRe. T is scratch, reused from the mapping steps above.
      mpfr_mul(XN, X, X, rnd);
      mpfr_mul(T, Y, Y, rnd);
      mpfr_sub(XN, XN, T, rnd);
      mpfr_add(XN, XN, CR, rnd);
      // YN = xy + xy + cIm, two separately rounded products mirroring x*y + y*x.
      mpfr_mul(YN, X, Y, rnd);
      mpfr_mul(T, X, Y, rnd);
      mpfr_add(YN, YN, T, rnd);
      mpfr_add(YN, YN, CI, rnd);
      // The magnitude is formed by squaring, adding and taking the square root, each step rounded,
      // unlike the single hypot call in rowExtended.
      mpfr_mul(T, XN, XN, rnd);
      mpfr_mul(U, YN, YN, rnd);
      mpfr_add(T, T, U, rnd);
      mpfr_sqrt(T, T, rnd);
      if (mpfr_cmp(T, L) > 0) {
        count = j;
        break;
      }
      mpfr_set(X, XN, rnd);
      mpfr_set(Y, YN, rnd);
    }
    grid.pix[row][col].count = count;
  }
  mpfr_clears(COL, ROW, W, H, X0, Y0, Z, S, T, U, CR, CI, X, Y, XN, YN, L, static_cast<mpfr_ptr>(nullptr));
}

// Rows go from top to bottom; the grid's width, height, maxCount and pix must be set beforehand.
void ReferenceEscape::gridExtended(Ccanvas& grid, long double cx, long double cy, long double zoom) {
  for (int row = 0; row < grid.height; ++row) rowExtended(grid, row, cx, cy, zoom);
}

void ReferenceEscape::gridMpfr(Ccanvas& grid, int precBits, mpf_srcptr cx, mpf_srcptr cy, mpf_srcptr zoom) {
  for (int row = 0; row < grid.height; ++row) rowMpfr(grid, row, precBits, cx, cy, zoom);
}
