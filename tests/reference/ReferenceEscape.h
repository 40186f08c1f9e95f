// The escape-time loops written out step by step as plainly as possible: the yardstick that the engine's
// faster paths must match cell for cell, and the baseline of their benchmarks. Serial, one row at a time.
#pragma once

#include <gmp.h>

#include "Ccanvas.h"

class ReferenceEscape {
 public:
  // hypotl of the new z at every iteration.
  static void rowExtended(Ccanvas& grid, int row, long double cx, long double cy, long double zoom);
  // Six multiplications and a square root per iteration, every step rounded to precBits (at least 2).
  static void rowMpfr(Ccanvas& grid, int row, int precBits, mpf_srcptr cx, mpf_srcptr cy, mpf_srcptr zoom);

  // Every row of grid, which must already have its size.
  static void gridExtended(Ccanvas& grid, long double cx, long double cy, long double zoom);
  static void gridMpfr(Ccanvas& grid, int precBits, mpf_srcptr cx, mpf_srcptr cy, mpf_srcptr zoom);
};
