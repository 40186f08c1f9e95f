// The hue wheel, the paint of a grid into pixels, and the pixel array's room.
#include "Coloring.h"

#include <algorithm>

namespace {
std::size_t words(int w, int h) {
  return static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
}

// Moves the first `keep` words into an array of exactly `room` words; false leaves the array as it was.
bool reallocate(std::vector<PackedPixel>& pixels, std::size_t keep, std::size_t room) {
  return allocated([&] {
    std::vector<PackedPixel> fresh;
    fresh.reserve(room);
    fresh.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(keep));
    pixels.swap(fresh);
  });
}
}  // namespace

int Coloring::paint(const Ccanvas& c) {
  const int h = c.height > 0 ? c.height : 0;
  const std::size_t size = words(c.width, c.height);
  // A smaller picture gives the larger one's memory back; failing that it is painted into the larger array.
  if (pixels.capacity() > size) reallocate(pixels, 0, size);
  pixels.resize(size);
  std::size_t index = 0;
  for (int i = 0; i < h; ++i) {
    for (const Cpix& cell : c.checkedRow(i)) {
      // Unsigned arithmetic wraps where the signed product would be undefined.
      const int hue = static_cast<int>(static_cast<uint32_t>(cell.count) * static_cast<uint32_t>(step) +
                                       static_cast<uint32_t>(phase));
      pixels[index++] = cell.count == NO_ESCAPE ? 0 : hsvToRgb(hue, 255, 255);
    }
  }
  width = c.width;
  height = c.height;
  return 0;
}

int Coloring::reserve(int w, int h) {
  const std::size_t room = std::max(words(w, h), pixels.size());
  if (pixels.capacity() == room) return 0;
  // Growing must succeed; shrinking is only giving memory back, and keeping it is no failure.
  return reallocate(pixels, pixels.size(), room) || pixels.capacity() > room ? 0 : -1;
}

int Coloring::setStep(int n) {
  step = n;
  return 0;
}
int Coloring::getStep() const { return step; }

int Coloring::setPhase(int n) {
  phase = n;
  return 0;
}
int Coloring::getPhase() const { return phase; }

const std::vector<PackedPixel>& Coloring::getPixels() const { return pixels; }

PackedPixel Coloring::hsvToRgb(int h, int s, int v) const {
  if (s == 0) return rgb(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v));
  // A negative hue continues the wheel backwards (-1 is the colour of 1535).
  const int wheel = ((h % 1536) + 1536) % 1536;
  const int f = wheel % 256;
  const int sector = wheel / 256;
  const int p = ((65280 - 256 * s) * v + 32640) / 65280;
  const int q = ((65280 - f * s) * v + 32640) / 65280;
  const int t = ((65280 - (256 - f) * s) * v + 32640) / 65280;
  int r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return rgb(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

uint32_t Coloring::rgb(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(r) * 65536u + static_cast<uint32_t>(g) * 256u + b;
}
