// A device context's pixels and clip resolved for one drawing call.
#include "gdi/PixelTarget.h"

#include <algorithm>

namespace platform::gdi {

// A DC with a surface uses that surface and never falls back to its bitmap. A surface too small
// for width*height, or with a zero or negative side, leaves the target without pixels.
PixelTarget::PixelTarget(DeviceContext& dc) : origin_(dc.origin), clip_(&dc.clip) {
  if (dc.surface) {
    Surface& surface = *dc.surface;
    if (surface.pixels.size() < static_cast<size_t>(surface.width) * std::max(0, surface.height)) return;
    if (surface.width <= 0 || surface.height <= 0) return;
    pixels_ = surface.pixels.data();
    width_ = surface.width;
    height_ = surface.height;
    surface_ = &surface;
    return;
  }
  // A memory DC draws into its selected bitmap; a stale or non-bitmap handle leaves pixels_ null.
  if (Bitmap* bitmap = GdiObjects::instance().find<Bitmap>(dc.bitmap)) {
    pixels_ = bitmap->pixels.get();
    width_ = bitmap->width;
    height_ = bitmap->height;
  }
}

PixelTarget::~PixelTarget() {
  // Only surface targets report damage, as one box around everything touched; bitmap targets keep
  // no dirty area.
  if (surface_ && !isEmpty(touched_)) surface_->markDirty(touched_);
}

void PixelTarget::touch(const RECT& piece) {
  if (isEmpty(touched_)) {
    touched_ = piece;
    return;
  }
  // The box can include untouched pixels between pieces: {0,0,2,2} and {8,8,10,10} give
  // {0,0,10,10}.
  touched_ = RECT{std::min(touched_.left, piece.left), std::min(touched_.top, piece.top),
                  std::max(touched_.right, piece.right), std::max(touched_.bottom, piece.bottom)};
}

void PixelTarget::fill(const RECT& logical, uint32_t rgb) {
  forEachClipped(logical, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, rgb);
  });
}

void PixelTarget::invert(const RECT& logical) {
  forEachClipped(logical, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      // XOR flips each channel and the mask keeps the top byte zero, so 0x00102030 becomes
      // 0x00EFDFCF.
      for (uint32_t* p = row(y) + r.left; p < row(y) + r.right; ++p) *p = (*p ^ 0xFFFFFF) & 0xFFFFFF;
    }
  });
}

void PixelTarget::blend(int x, int y, int w, int h, const uint8_t* coverage, int pitch, uint32_t rgb) {
  const int fr = (rgb >> 16) & 0xFF, fg = (rgb >> 8) & 0xFF, fb = rgb & 0xFF;
  forEachClipped(RECT{x, y, x + w, y + h}, [&](const RECT& r) {
    for (int ty = r.top; ty < r.bottom; ++ty) {
      // The mask's row 0 lies at target row y + origin_.y, so target row ty reads mask row ty - y
      // - origin_.y.
      const uint8_t* mask = coverage + static_cast<size_t>(ty - y - origin_.y) * pitch;
      const int maskLeft = x + origin_.x;
      uint32_t* p = row(ty);
      for (int tx = r.left; tx < r.right; ++tx) {
        const int a = mask[tx - maskLeft];
        if (a == 0) continue;
        if (a == 255) {
          p[tx] = rgb;
          continue;
        }
        const uint32_t d = p[tx];
        const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        // Each channel moves toward the colour by a/255, with rounding: d=0, f=255, a=128 gives
        // (32640+127)/255 = 128.
        const int nr = dr + ((fr - dr) * a + 127) / 255;
        const int ng = dg + ((fg - dg) * a + 127) / 255;
        const int nb = db + ((fb - db) * a + 127) / 255;
        p[tx] = (static_cast<uint32_t>(nr) << 16) | (static_cast<uint32_t>(ng) << 8) | static_cast<uint32_t>(nb);
      }
    }
  });
}

bool PixelTarget::inClip(int x, int y) const {
  if (!pixels_) return false;
  const int tx = x + origin_.x, ty = y + origin_.y;
  if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) return false;
  return std::any_of(clip_->begin(), clip_->end(), [&](const RECT& r) {
    return tx >= r.left && tx < r.right && ty >= r.top && ty < r.bottom;
  });
}

}  // namespace platform::gdi
