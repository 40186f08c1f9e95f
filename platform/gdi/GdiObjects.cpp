// The GDI handle table: objects created, selected, deleted, and handles never reused.
#include "gdi/GdiObjects.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

namespace {

// Handles are stored as integer keys, so this same conversion is used for lookups in objects_,
// stock_ and dcs_.
uintptr_t key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

Font systemFont(bool fixedPitch) {
  Font font;
  font.logFont.lfHeight = -12;  // a 12-pixel em: a cell of about 14 pixels
  font.logFont.lfWeight = FW_NORMAL;
  font.logFont.lfCharSet = DEFAULT_CHARSET;
  font.logFont.lfPitchAndFamily = fixedPitch ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
  return font;
}

Bitmap oneByOneBitmap() {
  Bitmap bitmap;
  bitmap.width = 1;
  bitmap.height = 1;
  // calloc zeroes the single pixel, and std::free is passed as the deleter to match that
  // allocation.
  bitmap.pixels = {static_cast<uint32_t*>(std::calloc(1, sizeof(uint32_t))), std::free};
  return bitmap;
}

}  // namespace

// A function-local static, built on the first call; the constructor registers the stock objects
// before any caller can look them up.
GdiObjects& GdiObjects::instance() {
  static GdiObjects objects;
  return objects;
}

GdiObjects::GdiObjects() {
  // Indices follow the stock object numbers; gaps hold nothing.
  stockByIndex_.assign(DEFAULT_GUI_FONT + 1, nullptr);
  stockByIndex_[WHITE_BRUSH] = addStock(Brush{RGB(255, 255, 255), false});
  stockByIndex_[LTGRAY_BRUSH] = addStock(Brush{RGB(192, 192, 192), false});
  stockByIndex_[GRAY_BRUSH] = addStock(Brush{RGB(128, 128, 128), false});
  stockByIndex_[DKGRAY_BRUSH] = addStock(Brush{RGB(64, 64, 64), false});
  stockByIndex_[BLACK_BRUSH] = addStock(Brush{RGB(0, 0, 0), false});
  stockByIndex_[NULL_BRUSH] = addStock(Brush{0, true});
  stockByIndex_[WHITE_PEN] = addStock(Pen{PS_SOLID, 1, RGB(255, 255, 255)});
  stockByIndex_[BLACK_PEN] = addStock(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
  stockByIndex_[NULL_PEN] = addStock(Pen{PS_NULL, 1, 0});
  // Only two font objects are made; the loops below point several stock indices at each one, so
  // those indices return the same handle.
  HGDIOBJ variable = addStock(systemFont(false));
  HGDIOBJ fixed = addStock(systemFont(true));
  for (int i : {ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT}) stockByIndex_[i] = variable;
  for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT}) stockByIndex_[i] = fixed;
  // The 1x1 bitmap a new memory DC starts with.
  defaultBitmap_ = addStock(oneByOneBitmap());
}

HGDIOBJ GdiObjects::addStock(GdiObject object) {
  HGDIOBJ handle = add(std::move(object));
  stock_[key(handle)] = true;
  return handle;
}

HGDIOBJ GdiObjects::add(GdiObject object) {
  // Handles only ever increase, and addDC draws from the same counter, so a DC and an object never
  // share a value and a deleted handle is never handed out again.
  uintptr_t handle = nextHandle_++;
  objects_.emplace(handle, std::move(object));
  return reinterpret_cast<HGDIOBJ>(handle);
}

GdiObject* GdiObjects::lookup(HGDIOBJ handle) {
  auto it = objects_.find(key(handle));
  return it == objects_.end() ? nullptr : &it->second;
}

bool GdiObjects::isStock(HGDIOBJ handle) const { return stock_.count(key(handle)) != 0; }

BOOL GdiObjects::remove(HGDIOBJ handle) {
  auto it = objects_.find(key(handle));
  if (it == objects_.end()) return FALSE;
  // Stock objects are never erased, which keeps every stock_ key inside objects_ and keeps the
  // subtraction in liveCount correct.
  if (isStock(handle)) return TRUE;
  // A linear scan over every DC: an object selected anywhere as pen, brush, font or bitmap cannot
  // be deleted.
  for (const auto& [dcHandle, dc] : dcs_) {
    if (dc->pen == handle || dc->brush == handle || dc->font == handle || dc->bitmap == handle) return FALSE;
  }
  objects_.erase(it);
  return TRUE;
}

HGDIOBJ GdiObjects::stock(int index) {
  if (index < 0 || index >= static_cast<int>(stockByIndex_.size())) return nullptr;
  return stockByIndex_[index];
}

HBRUSH GdiObjects::systemColorBrush(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return nullptr;
  // Made on the first call only, one brush for each index up to COLOR_MENUBAR, and marked stock so
  // that deleting them changes nothing.
  if (systemBrushes_.empty()) {
    for (int i = 0; i <= COLOR_MENUBAR; ++i) {
      systemBrushes_.push_back(static_cast<HBRUSH>(addStock(Brush{GetSysColor(i), false})));
    }
  }
  return systemBrushes_[index];
}

HDC GdiObjects::addDC(DeviceContext dc) {
  uintptr_t handle = nextHandle_++;
  dcs_.emplace(handle, std::make_unique<DeviceContext>(std::move(dc)));
  return reinterpret_cast<HDC>(handle);
}

DeviceContext* GdiObjects::findDC(HDC handle) {
  auto it = dcs_.find(key(handle));
  return it == dcs_.end() ? nullptr : it->second.get();
}

BOOL GdiObjects::removeDC(HDC handle) { return dcs_.erase(key(handle)) ? TRUE : FALSE; }

HDC GdiObjects::holderOf(HGDIOBJ bitmap) {
  // If several DCs hold the bitmap, the first one met in the map's unspecified order is returned.
  for (const auto& [dcHandle, dc] : dcs_) {
    if (dc->bitmap == bitmap) return reinterpret_cast<HDC>(dcHandle);
  }
  return nullptr;
}

// The result is not normalised: {0,0,5,5} with {10,10,20,20} gives {10,10,5,5}, which isEmpty
// reports as empty.
RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Each input rectangle is cut against every rectangle already in the result, so a later rectangle
// adds only the parts not yet covered.
ClipRects disjointRects(const ClipRects& rects) {
  ClipRects result;
  for (const RECT& rect : rects) {
    ClipRects pieces{rect};
    for (const RECT& taken : result) {
      ClipRects remaining;
      for (const RECT& p : pieces) {
        RECT overlap = intersect(p, taken);
        if (isEmpty(overlap)) {
          remaining.push_back(p);
          continue;
        }
        // What of p lies above, below, left and right of the overlap.
        remaining.push_back({p.left, p.top, p.right, overlap.top});
        remaining.push_back({p.left, overlap.bottom, p.right, p.bottom});
        remaining.push_back({p.left, overlap.top, overlap.left, overlap.bottom});
        remaining.push_back({overlap.right, overlap.top, p.right, overlap.bottom});
      }
      pieces.clear();
      for (const RECT& p : remaining) {
        if (!isEmpty(p)) pieces.push_back(p);
      }
    }
    // When result is still empty the loop above never runs, so this is where an empty input
    // rectangle is dropped.
    for (const RECT& p : pieces) {
      if (!isEmpty(p)) result.push_back(p);
    }
  }
  return result;
}

}  // namespace platform::gdi
