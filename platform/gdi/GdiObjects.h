// The GDI handle table: pens, brushes, fonts, bitmaps and device contexts behind never-reused handles.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "gdi/Surface.h"

namespace platform::gdi {

struct ResolvedFont;

struct Pen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct Brush {
  COLORREF color = 0;
  bool hollow = false;
};

struct Font {
  LOGFONTW logFont{};
  const ResolvedFont* resolved = nullptr;  // looked up on first use
};

// 32-bit pixels 0x00RRGGBB, top row first, rows of exactly 4 * width bytes.
struct Bitmap {
  int width = 0;
  int height = 0;
  bool dibSection = false;
  std::unique_ptr<uint32_t, void (*)(void*)> pixels{nullptr, nullptr};
};

using GdiObject = std::variant<Pen, Brush, Font, Bitmap>;

struct DeviceContext {
  std::shared_ptr<Surface> surface;  // null for a memory DC
  POINT origin{0, 0};                // where the DC's (0,0) lies on its target
  ClipRects clip;                    // disjoint, in target coordinates
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position{0, 0};
};

class GdiObjects {
 public:
  static GdiObjects& instance();

  HGDIOBJ add(GdiObject object);
  // Null for a null, stale or stock-only handle of another kind.
  template <class T>
  T* find(HGDIOBJ handle) {
    GdiObject* object = lookup(handle);
    return object ? std::get_if<T>(object) : nullptr;
  }
  GdiObject* lookup(HGDIOBJ handle);
  // Objects and device contexts made and not yet deleted, stock objects not counted.
  std::size_t liveCount() const { return objects_.size() - stock_.size() + dcs_.size(); }
  // FALSE for unknown handles and objects selected into a DC; stock objects stay and report TRUE.
  BOOL remove(HGDIOBJ handle);
  bool isStock(HGDIOBJ handle) const;
  HGDIOBJ stock(int index);
  HBRUSH systemColorBrush(int index);
  HGDIOBJ defaultBitmap() const { return defaultBitmap_; }

  HDC addDC(DeviceContext dc);
  DeviceContext* findDC(HDC handle);
  BOOL removeDC(HDC handle);
  // The DC that holds `bitmap` selected, or null.
  HDC holderOf(HGDIOBJ bitmap);

 private:
  GdiObjects();
  HGDIOBJ addStock(GdiObject object);
  uintptr_t nextHandle_ = 0x10000;
  std::unordered_map<uintptr_t, GdiObject> objects_;
  std::unordered_map<uintptr_t, bool> stock_;
  std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> dcs_;
  std::vector<HGDIOBJ> stockByIndex_;
  std::vector<HBRUSH> systemBrushes_;
  HGDIOBJ defaultBitmap_ = nullptr;
};

// Makes `rects` disjoint and drops empty ones, so blending through overlapping rectangles
// never touches a pixel twice.
ClipRects disjointRects(const ClipRects& rects);
RECT intersect(const RECT& a, const RECT& b);
bool isEmpty(const RECT& r);

}  // namespace platform::gdi
