// The grid's sizing, one step that keeps the old rows when the new ones cannot be had, and checked rows.
#include "Ccanvas.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "ProgrammingError.h"

bool allocated(const std::function<void()>& allocate) {
  try {
    allocate();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

void Ccanvas::resize() {
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 0));
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 0));
  if (pix.size() == rows && (rows == 0 || pix[0].size() == columns)) return;
  // Built aside and swapped in, so a failed allocation leaves the old size and cells.
  std::vector<std::vector<Cpix>> grid(rows, std::vector<Cpix>(columns, Cpix{NO_ESCAPE}));
  pix.swap(grid);
}

bool Ccanvas::resizeWith(int w, int h, const std::function<bool()>& alongside) {
  const int oldWidth = width;
  const int oldHeight = height;
  const bool changed = w != width || h != height;
  std::vector<std::vector<Cpix>> old;
  if (changed) old.swap(pix);
  width = w;
  height = h;
  bool kept = false;
  allocated([&] {
    resize();
    kept = alongside();
  });
  if (!kept) {
    if (changed) pix.swap(old);
    width = oldWidth;
    height = oldHeight;
  } else if (static_cast<long long>(w) * h < static_cast<long long>(oldWidth) * oldHeight) {
    // The rows are small heap blocks, which the heap keeps for reuse: a smaller grid hands them back.
    std::vector<std::vector<Cpix>>().swap(old);
    HeapCompact(GetProcessHeap(), 0);
  }
  return kept;
}

const std::vector<Cpix>& Ccanvas::checkedRow(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= pix.size() || width < 0 ||
      pix[static_cast<std::size_t>(row)].size() != static_cast<std::size_t>(width)) {
    programmingError("Ccanvas: row %d is not a row of %d cells of this %d-row grid", row, width, height);
  }
  return pix[static_cast<std::size_t>(row)];
}

std::vector<Cpix>& Ccanvas::checkedRow(int row) {
  return const_cast<std::vector<Cpix>&>(static_cast<const Ccanvas&>(*this).checkedRow(row));
}
