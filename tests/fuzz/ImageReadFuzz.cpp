// The image class's reading road: the input opened as a PNG file, as a JPEG file and as PNG data in
// memory, its rows read in groups with and without the red-blue swap.
#include <span>

#include "FuzzInput.h"
#include "Image.h"

namespace {

void readAll(Image& image, bool swap) {
  const std::size_t width = static_cast<std::size_t>(image.getWidth());
  std::size_t left = fuzz::rowsWithinBudget(width, static_cast<std::size_t>(image.getHeight()));
  while (left > 0) {
    const int count = static_cast<int>(left < 3 ? left : 3);
    fuzz::require(image.readRows(count, swap).size() == width * count, "readRows gives count rows");
    left -= static_cast<std::size_t>(count);
  }
  image.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Image image;
  for (const char* extension : {".png", ".jpg"})
    if (image.open(fuzz::inputFile(data, size, extension), "r") == 0) readAll(image, *extension == 'p');
  if (image.openMemory(std::span<const std::uint8_t>(data, size), "png", "r") == 0) readAll(image, false);
  fuzz::require(image.readRows(1, false).empty(), "a closed image reads nothing");
  return 0;
}
