#include "Ccanvas.h"

#include <algorithm>

#include "ProgrammingError.h"

void Ccanvas::resize() {
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 0));
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 0));
  if (pix.size() == rows && (rows == 0 || pix[0].size() == columns)) return;
  // Built aside and swapped in, so a failed allocation leaves the old size and cells.
  std::vector<std::vector<Cpix>> grid(rows, std::vector<Cpix>(columns, Cpix{NO_ESCAPE}));
  pix.swap(grid);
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
