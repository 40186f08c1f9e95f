// Writes a whole picture as a binary (P6) portable pixmap.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "PackedPixel.h"

// Writes a whole picture as a binary (P6) portable pixmap.
class PPMutil {
 public:
  PPMutil() = default;
  virtual ~PPMutil() = default;

  // The header takes width and height as given; the raster holds every pixel of the array.
  // A file that cannot be created or written raises std::ios_base::failure carrying the system's
  // error; an existing file of that name is then left as it was.
  virtual int writePpm(const std::string& fileName, std::span<const PackedPixel> pixels, int width, int height);
};
