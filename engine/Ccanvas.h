// The iteration-count grid of one picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// One grid cell: the 0-based iteration at which the point escaped, or NO_ESCAPE.
struct Cpix {
  int32_t count = 0;
  bool operator==(const Cpix&) const = default;
};

inline constexpr int32_t NO_ESCAPE = -1;

// Runs `allocate`; false when it could not have its memory (or asked for more than an array may hold).
bool allocated(const std::function<void()>& allocate);

class Ccanvas {
 public:
  virtual ~Ccanvas() = default;

  // Fits the grid to width x height; a changed size turns every cell to NO_ESCAPE, an unchanged one keeps them.
  // Throws std::bad_alloc when the new grid cannot be allocated, leaving the old grid as it was.
  // A width or height below 1 gives an empty grid of that many (or no) rows.
  virtual void resize();

  // Takes the size w x h and resizes, as one step of a larger change: the new size is kept only when
  // `alongside`, called once the new grid is made, returns true. When the grid cannot be made or `alongside`
  // refuses, grid and size are left as they were and the result is false. Until then the old grid is held
  // aside, so a change of size briefly needs both; on success the old one is freed at once.
  bool resizeWith(int w, int h, const std::function<bool()>& alongside);

  // Row `row`, which must exist and hold `width` cells; anything else is a programming error that stops the program.
  std::vector<Cpix>& checkedRow(int row);
  const std::vector<Cpix>& checkedRow(int row) const;

  std::vector<std::vector<Cpix>> pix;  // rows from the top, each an array of its own
  int width = 0;
  int height = 0;
  int maxCount = 4000;
};
