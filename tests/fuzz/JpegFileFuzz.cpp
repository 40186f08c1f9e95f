// The JPEG reader: probe, open, rows within the budget, and when the whole image fits, one row past
// the last, which must be zeros.
#include <vector>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::inputFile(data, size, ".jpg");
  int w = 0, h = 0, bpp = 0;
  const int probed = jpegProbe(path.c_str(), &w, &h, &bpp);
  JPG_HANDLE* reader = jpegOpenRead(path.c_str());
  if (!reader) return 0;
  fuzz::require(probed == 0 && static_cast<int>(reader->cinfo->output_width) == w,
                "an opened JPEG probes to the same width");
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  const std::size_t rows = fuzz::rowsWithinBudget(w, h);
  bool failed = false;
  for (std::size_t y = 0; y < rows && !failed; ++y) failed = jpegReadRow(row.data(), reader) != 0;
  if (!failed && rows == static_cast<std::size_t>(h)) {
    jpegReadRow(row.data(), reader);
    for (std::uint32_t word : row) fuzz::require(word == 0, "a row past the last is zeros");
  }
  jpegCloseRead(reader);
  return 0;
}
