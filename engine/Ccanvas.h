// The iteration-count grid of one picture.
#pragma once

#include <cstdint>
#include <vector>

// One grid cell: the 0-based iteration at which the point escaped, or NO_ESCAPE.
struct Cpix {
  int32_t count = 0;
  bool operator==(const Cpix&) const = default;
};

inline constexpr int32_t NO_ESCAPE = -1;

class Ccanvas {
 public:
  virtual ~Ccanvas() = default;

  // Fits the grid to width x height; a changed size turns every cell to NO_ESCAPE, an unchanged one keeps them.
  // Throws std::bad_alloc when the new grid cannot be allocated, leaving the old grid as it was.
  // A width or height below 1 gives an empty grid of that many (or no) rows.
  virtual void resize();

  // Row `row`, which must exist and hold `width` cells; anything else is a programming error that stops the program.
  std::vector<Cpix>& checkedRow(int row);
  const std::vector<Cpix>& checkedRow(int row) const;

  std::vector<std::vector<Cpix>> pix;  // rows from the top, each an array of its own
  int width = 0;
  int height = 0;
  int maxCount = 4000;
};
