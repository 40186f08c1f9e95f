// The binary portable pixmap writer.
#include "PPMutil.h"

#include <algorithm>
#include <cerrno>
#include <ios>
#include <system_error>
#include <vector>

#include "StagedFile.h"

namespace {
// Carries the system's error and uses the file name as the exception's message, so a caller can
// report both.
[[noreturn]] void fail(const std::string& fileName, const std::error_code& error) {
  throw std::ios_base::failure(fileName, error);
}
}  // namespace

// The whole file is built in memory and written with one call through a StagedFile, so the target
// changes only after a full write; the result is 0, and any failure throws instead.
int PPMutil::writePpm(const std::string& fileName, std::span<const PackedPixel> pixels, int width, int height) {
  StagedFile file(fileName);
  std::FILE* out = file.open();
  if (!out) fail(fileName, file.error());

  char header[48];
  // For example, width 640 and height 480 give "P6\n640 480\n255\n", 15 bytes.
  const int headerLength = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", width, height);
  // Sized once: growing a vector filled from the header draws a false overflow warning from GCC 12.
  std::vector<char> bytes(headerLength + pixels.size() * 3);
  std::copy(header, header + headerLength, bytes.begin());
  char* raster = bytes.data() + headerLength;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Bits 16–23, 8–15 and 0–7 become the pixel's three bytes in that order.
    raster[3 * i] = static_cast<char>(pixels[i] >> 16);
    raster[3 * i + 1] = static_cast<char>(pixels[i] >> 8);
    raster[3 * i + 2] = static_cast<char>(pixels[i]);
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // errno is read at once, before finish can change it; a value of 0 falls back to the file's own
  // error.
  const std::error_code writeError(written ? 0 : errno, std::generic_category());
  if (!file.finish(written)) fail(fileName, writeError ? writeError : file.error());
  return 0;
}
