// The loops that fill one row of the grid in the 80-bit extended format: a portable one-pixel loop, and
// where GCC-style x87 assembly is available a loop that keeps three pixels in flight. Both follow the
// escape-time rule exactly and give the same cells.
#pragma once

#include <cstdint>

#include "Ccanvas.h"

class ExtendedKernel {
 public:
  enum class Kind { portable, lanesX87 };

  static bool lanesBuilt();
  // The kernel the engine's rows use: the three-lane kernel where it is built. The tests switch it.
  static Kind inUse;

  // Computes cells[0..width) of row `row` of a width x height grid.
  static void row(Kind kind, Cpix* cells, int row, int width, int height, long double cx, long double cy,
                  long double zoom, int maxCount);

  // Iterations run by every row so far, on all threads: what the benchmark sets against the machine's rate.
  static std::uint64_t executedIterations();
};
