// The pixels a device context draws into, resolved for one drawing call, with its clip applied.
#pragma once

#include <cstdint>

#include "gdi/GdiObjects.h"

namespace platform::gdi {

// COLORREF (0x00BBGGRR) to a pixel word (0x00RRGGBB) and back: the same swap of red and blue.
inline uint32_t swapRedBlue(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

class PixelTarget {
 public:
  // A target without pixels (a DC whose bitmap or surface is gone) draws nothing.
  explicit PixelTarget(DeviceContext& dc);
  ~PixelTarget();
  PixelTarget(const PixelTarget&) = delete;
  PixelTarget& operator=(const PixelTarget&) = delete;

  bool hasPixels() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  POINT origin() const { return origin_; }
  uint32_t* row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
  // The target's bounds, for reading it as a blit source.
  RECT bounds() const { return RECT{0, 0, width_, height_}; }

  // Calls f(rect) for each piece of the logical rectangle that lies in the clip, in target
  // coordinates, and records what was touched.
  template <class F>
  void forEachClipped(const RECT& logical, F f) {
    if (!pixels_) return;
    RECT area{logical.left + origin_.x, logical.top + origin_.y, logical.right + origin_.x,
              logical.bottom + origin_.y};
    area = intersect(area, bounds());
    if (isEmpty(area)) return;
    for (const RECT& clip : *clip_) {
      RECT piece = intersect(area, clip);
      if (isEmpty(piece)) continue;
      f(piece);
      touch(piece);
    }
  }

  void fill(const RECT& logical, uint32_t rgb);
  void invert(const RECT& logical);
  // Blends `rgb` by an 8-bit coverage mask whose top-left lies at logical (x, y).
  void blend(int x, int y, int w, int h, const uint8_t* coverage, int pitch, uint32_t rgb);
  bool inClip(int x, int y) const;  // logical point

 private:
  void touch(const RECT& piece);
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Surface* surface_ = nullptr;
  POINT origin_{0, 0};
  const ClipRects* clip_ = nullptr;
  RECT touched_{0, 0, 0, 0};
};

}  // namespace platform::gdi
