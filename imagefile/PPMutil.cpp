// The binary portable pixmap writer.
#include "PPMutil.h"

#include <cstdio>
#include <fstream>
#include <vector>

int PPMutil::writePpm(const std::string& fileName, std::span<const PackedPixel> pixels, int width, int height) {
  std::ofstream out;
  out.exceptions(std::ios::failbit | std::ios::badbit);
  out.open(fileName, std::ios::out | std::ios::binary | std::ios::trunc);

  char header[48];
  const int headerLength = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", width, height);
  out.write(header, headerLength);

  std::vector<char> raster(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    raster[3 * i] = static_cast<char>(pixels[i] >> 16);
    raster[3 * i + 1] = static_cast<char>(pixels[i] >> 8);
    raster[3 * i + 2] = static_cast<char>(pixels[i]);
  }
  out.write(raster.data(), static_cast<std::streamsize>(raster.size()));
  // An explicit close, so that a failing final flush raises instead of vanishing in the destructor.
  out.close();
  return 0;
}
