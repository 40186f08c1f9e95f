// A small window surface with a DC on it, for drawing tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "gdi/Surface.h"

// Owns a shared surface and the DC drawn on it. The constructor creates the DC and the destructor
// releases it. Copying is deleted so that no two fixtures release the same DC.
struct SurfaceFixture {
  std::shared_ptr<platform::Surface> surface = std::make_shared<platform::Surface>();
  HDC dc = nullptr;

  SurfaceFixture(int width, int height, uint32_t fill = 0xFFFFFF, POINT origin = {0, 0},
                 platform::ClipRects clip = {}) {
    surface->resize(width, height);
    std::fill(surface->pixels.begin(), surface->pixels.end(), fill);
    surface->takeDirty();
    // An empty clip becomes one rectangle covering the whole surface.
    if (clip.empty()) clip = {RECT{0, 0, width, height}};
    dc = platform::createSurfaceDC(surface, origin, clip);
  }
  ~SurfaceFixture() { platform::releaseSurfaceDC(dc); }
  SurfaceFixture(const SurfaceFixture&) = delete;
  SurfaceFixture& operator=(const SurfaceFixture&) = delete;

  // Pixels are row-major, at y * width + x; y is widened to size_t before the multiply. x and y
  // must lie inside the surface.
  uint32_t at(int x, int y) const { return surface->pixels[static_cast<size_t>(y) * surface->width + x]; }
  // Counts the pixels in the half-open area whose value differs from color; the area must lie
  // within the surface.
  int countNot(uint32_t color, RECT area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += at(x, y) != color;
    }
    return count;
  }
  int countNot(uint32_t color) const { return countNot(color, RECT{0, 0, surface->width, surface->height}); }
};

// UTF-8 to the API's UTF-16 (no wide literals in this code base).
inline std::u16string utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    // The lead byte alone decides how many continuation bytes follow; those bytes are taken as
    // they are, without checking. The mask 0x3F >> extra keeps 5, 4 or 3 payload bits, so 0xC3
    // 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    i += extra + 1;
    // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD800 + 0x3D and 0xDC00 + 0x200.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}
