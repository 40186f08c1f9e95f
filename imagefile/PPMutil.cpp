// The binary portable pixmap writer.
#include "PPMutil.h"

#include <cerrno>
#include <cstdio>
#include <ios>
#include <system_error>
#include <vector>

#include "FileAccess.h"

namespace {
[[noreturn]] void fail(const std::string& fileName, int error) {
  throw std::ios_base::failure(fileName, std::error_code(error, std::generic_category()));
}
}  // namespace

int PPMutil::writePpm(const std::string& fileName, std::span<const PackedPixel> pixels, int width, int height) {
  std::FILE* out = openFile(fileName, "wb");
  if (!out) fail(fileName, errno);

  char header[48];
  const int headerLength = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", width, height);
  std::vector<char> bytes(header, header + headerLength);
  bytes.resize(headerLength + pixels.size() * 3);
  char* raster = bytes.data() + headerLength;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    raster[3 * i] = static_cast<char>(pixels[i] >> 16);
    raster[3 * i + 1] = static_cast<char>(pixels[i] >> 8);
    raster[3 * i + 2] = static_cast<char>(pixels[i]);
  }
  int error = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : errno;
  // The last buffered bytes reach the disk at the close, so a full disk may show only there.
  if (std::fclose(out) != 0 && error == 0) error = errno;
  if (error != 0) fail(fileName, error);
  return 0;
}
