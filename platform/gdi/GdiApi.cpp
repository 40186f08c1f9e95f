// gdi32's device contexts, objects, bitmaps, blits and shapes, and user32's rectangle drawing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "gdi/GdiObjects.h"
#include "gdi/PixelTarget.h"

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::Font;
using platform::gdi::GdiObjects;
using platform::gdi::Pen;
using platform::gdi::PixelTarget;
using platform::gdi::swapRedBlue;

namespace {

// The process-wide object table behind every handle used in this file.
GdiObjects& objects() { return GdiObjects::instance(); }

// Null for handles that are not live DCs; every entry point checks this before touching a DC.
DeviceContext* dcOf(HDC hdc) { return objects().findDC(hdc); }

// A FillRect brush is a brush handle or a system colour index + 1. False: draw nothing.
bool brushColor(HBRUSH brush, uint32_t& rgb) {
  // Small values are system colour indices plus one: (HBRUSH)(COLOR_WINDOW + 1) is 6 and reads
  // GetSysColor(5).
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    rgb = swapRedBlue(GetSysColor(static_cast<int>(value) - 1));
    return true;
  }
  // Unknown handles and hollow brushes return false, so callers skip the fill.
  const Brush* b = objects().find<Brush>(brush);
  if (!b || b->hollow) return false;
  rgb = swapRedBlue(b->color);
  return true;
}

// The largest DIB we hand out; anything bigger is refused as an allocation failure.
constexpr uint64_t kMaxBitmapBytes = uint64_t{4} << 30;

// Pixels are 4 bytes, counted in 64 bits so large sizes cannot overflow: 1920x1080 needs 8294400
// bytes. calloc zeroes them, so a new bitmap is black, and the buffer is freed with std::free when
// the Bitmap goes.
HBITMAP makeBitmap(int width, int height, bool dibSection) {
  if (width <= 0 || height <= 0) return nullptr;
  const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (bytes > kMaxBitmapBytes) return nullptr;
  auto* pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(bytes / 4), sizeof(uint32_t)));
  if (!pixels) return nullptr;
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.dibSection = dibSection;
  bitmap.pixels = {pixels, std::free};
  return static_cast<HBITMAP>(objects().add(std::move(bitmap)));
}

RECT normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Handles the raster operations that read no source; the extents are normalised, so negative
// widths or heights still fill. An unknown rop returns FALSE, while PATCOPY with a hollow or
// unknown brush returns TRUE without drawing.
BOOL patternBlit(DeviceContext& dc, int x, int y, int w, int h, DWORD rop) {
  const RECT area = normalized(x, y, x + w, y + h);
  PixelTarget target(dc);
  uint32_t rgb = 0;
  switch (rop) {
    case BLACKNESS:
      target.fill(area, 0);
      return TRUE;
    case WHITENESS:
      target.fill(area, 0xFFFFFF);
      return TRUE;
    case DSTINVERT:
      target.invert(area);
      return TRUE;
    case PATCOPY:
      if (brushColor(static_cast<HBRUSH>(dc.brush), rgb)) target.fill(area, rgb);
      return TRUE;
    default:
      return FALSE;
  }
}

// Every result has its top byte cleared. NOTSRCCOPY ignores the destination, and any rop not
// listed copies the source.
uint32_t combine(DWORD rop, uint32_t dst, uint32_t src) {
  switch (rop) {
    case SRCPAINT:
      return (dst | src) & 0xFFFFFF;
    case SRCAND:
      return dst & src & 0xFFFFFF;
    case SRCINVERT:
      return (dst ^ src) & 0xFFFFFF;
    case NOTSRCCOPY:
      return ~src & 0xFFFFFF;
    default:
      return src & 0xFFFFFF;
  }
}

// Must name exactly the rops combine handles; every other rop goes to patternBlit.
bool isSourceRop(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

// Draws a width-by-width square around the point. Width 3 gives half 1 and covers x-1..x+1; width
// 4 also gives half 1, so the extra pixel falls right and below.
void drawPenDot(PixelTarget& target, int x, int y, int width, uint32_t rgb) {
  const int half = (width - 1) / 2;
  target.fill(RECT{x - half, y - half, x - half + width, y - half + width}, rgb);
}

// Four strips that overlap at the corners. Each is clamped to the rectangle, so a thickness over
// half its size fills all of it.
void fillBand(PixelTarget& target, const RECT& r, int thickness, uint32_t rgb) {
  target.fill(RECT{r.left, r.top, r.right, std::min(r.bottom, r.top + thickness)}, rgb);
  target.fill(RECT{r.left, std::max(r.top, r.bottom - thickness), r.right, r.bottom}, rgb);
  target.fill(RECT{r.left, r.top, std::min(r.right, r.left + thickness), r.bottom}, rgb);
  target.fill(RECT{std::max(r.left, r.right - thickness), r.top, r.right, r.bottom}, rgb);
}

// The common blit: equal sizes, plain copy, row by row. Rows are taken in an order that is safe
// when source and destination are the same pixels.
void copyOneToOne(PixelTarget& from, DeviceContext& dest, int xDest, int yDest, int w, int h, int xSrc, int ySrc) {
  PixelTarget to(dest);
  // Source pixel = destination pixel + shift, in target coordinates.
  const int shiftX = xSrc + from.origin().x - xDest - to.origin().x;
  // Example: copying from source (5,5) to destination (0,0) with equal origins gives shifts of 5;
  // each destination row y reads source row y + 5.
  const int shiftY = ySrc + from.origin().y - yDest - to.origin().y;
  const RECT source = from.bounds();
  // Each clip piece is cut down to the source bounds moved into destination coordinates, so reads
  // never leave the source pixels.
  to.forEachClipped(RECT{xDest, yDest, xDest + w, yDest + h}, [&](const RECT& piece) {
    const RECT r = platform::gdi::intersect(
        piece, RECT{source.left - shiftX, source.top - shiftY, source.right - shiftX, source.bottom - shiftY});
    if (platform::gdi::isEmpty(r)) return;
    const size_t count = static_cast<size_t>(r.right - r.left);
    auto copyRow = [&](int y) {
      uint32_t* row = to.row(y) + r.left;
      // memmove keeps a row correct when the source and destination ranges of that row overlap.
      std::memmove(row, from.row(y + shiftY) + r.left + shiftX, count * 4);
      for (size_t i = 0; i < count; ++i) row[i] &= 0xFFFFFF;  // a DIB's top byte means nothing
    };
    // When shiftY is negative each row reads a row above it, so working bottom-up reads every
    // source row before it is overwritten. With shiftY -1, row r.bottom-1 reads r.bottom-2 before
    // that row is written.
    if (shiftY < 0) {
      for (int y = r.bottom - 1; y >= r.top; --y) copyRow(y);
    } else {
      for (int y = r.top; y < r.bottom; ++y) copyRow(y);
    }
  });
}

}  // namespace

// A null hdc is accepted. The new DC gets stock pen, brush and font and the default bitmap, with a
// 1x1 clip until a bitmap is selected.
HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !dcOf(hdc)) return nullptr;
  DeviceContext dc;
  dc.pen = objects().stock(BLACK_PEN);
  dc.brush = objects().stock(WHITE_BRUSH);
  dc.font = objects().stock(SYSTEM_FONT);
  dc.bitmap = objects().defaultBitmap();
  dc.clip = {RECT{0, 0, 1, 1}};
  return objects().addDC(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext* dc = dcOf(hdc);
  // Only memory DCs are deleted here; DCs bound to a surface are refused.
  if (!dc || dc->surface) return FALSE;  // window DCs go back through ReleaseDC/EndPaint
  return objects().removeDC(hdc);
}

// Arguments are logical coordinates, shifted by the DC origin into clip space. With origin
// (10,10), clip {0,0,100,100} and arguments 0,0,50,50, the result is {10,10,60,60} and
// SIMPLEREGION. The clip only ever shrinks.
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return 0;
  const RECT limit{left + dc->origin.x, top + dc->origin.y, right + dc->origin.x, bottom + dc->origin.y};
  platform::ClipRects clipped;
  for (const RECT& r : dc->clip) {
    RECT piece = platform::gdi::intersect(r, limit);
    if (!platform::gdi::isEmpty(piece)) clipped.push_back(piece);
  }
  dc->clip = std::move(clipped);
  if (dc->clip.empty()) return NULLREGION;
  return dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HGDIOBJ WINAPI GetStockObject(int i) { return objects().stock(i); }

// Returns the previous object of the same kind, or null on failure. Selecting a bitmap is refused
// for surface DCs and when a different non-stock bitmap slot holder already has it; stock bitmaps
// may sit in several DCs. Success resets the clip to the whole bitmap.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = dcOf(hdc);
  platform::gdi::GdiObject* object = objects().lookup(h);
  if (!dc || !object) return nullptr;
  HGDIOBJ* slot = nullptr;
  if (std::holds_alternative<Pen>(*object)) {
    slot = &dc->pen;
  } else if (std::holds_alternative<Brush>(*object)) {
    slot = &dc->brush;
  } else if (std::holds_alternative<Font>(*object)) {
    slot = &dc->font;
  } else {
    // A bitmap goes into one memory DC at a time.
    if (dc->surface) return nullptr;
    if (dc->bitmap == h) return h;
    if (!objects().isStock(h) && objects().holderOf(h)) return nullptr;
    const Bitmap& bitmap = std::get<Bitmap>(*object);
    dc->clip = {RECT{0, 0, bitmap.width, bitmap.height}};
    slot = &dc->bitmap;
  }
  HGDIOBJ previous = *slot;
  *slot = h;
  return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) { return objects().remove(ho); }

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->pen;
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_FONT:
      return dc->font;
    case OBJ_BITMAP:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

// DC handles are checked first. The table is indexed by the variant's alternative, so it relies on
// GdiObject listing Pen, Brush, Font and Bitmap in that order.
DWORD WINAPI GetObjectType(HGDIOBJ h) {
  if (DeviceContext* dc = dcOf(static_cast<HDC>(h))) return dc->surface ? OBJ_DC : OBJ_MEMDC;
  platform::gdi::GdiObject* object = objects().lookup(h);
  if (!object) return 0;
  static constexpr DWORD kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP};
  return kinds[object->index()];
}

// A null buffer asks for the size. Fonts copy as many bytes as fit, but bitmaps need a full
// BITMAP. bmBits is filled in only for DIB sections.
int WINAPI GetObjectW(HGDIOBJ h, int c, LPVOID pv) {
  platform::gdi::GdiObject* object = objects().lookup(h);
  if (!object) return 0;
  if (const Font* font = std::get_if<Font>(object)) {
    if (!pv) return sizeof(LOGFONTW);
    const int n = std::min<int>(c, sizeof(LOGFONTW));
    if (n <= 0) return 0;
    std::memcpy(pv, &font->logFont, n);
    return n;
  }
  if (const Bitmap* bitmap = std::get_if<Bitmap>(object)) {
    if (!pv) return sizeof(BITMAP);
    if (c < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info{0, bitmap->width, bitmap->height, bitmap->width * 4, 1, 32,
                bitmap->dibSection ? bitmap->pixels.get() : nullptr};
    std::memcpy(pv, &info, sizeof info);
    return sizeof(BITMAP);
  }
  return 0;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(objects().add(Brush{color & 0xFFFFFF, false}));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  // Widths below 1 become 1; styles outside PS_SOLID..PS_INSIDEFRAME are rejected.
  return static_cast<HPEN>(objects().add(Pen{iStyle, std::max(1, cWidth), color & 0xFFFFFF}));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD offset) {
  (void)offset;
  // Cleared first, so every failure below leaves *ppvBits null.
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || !ppvBits || hSection || (hdc && !dcOf(hdc))) return nullptr;
  if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
  const BITMAPINFOHEADER& header = pbmi->bmiHeader;
  // Only the top-down 32-bit layout: a negative height says the first row is the top one.
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 32 || header.biCompression != BI_RGB ||
      header.biHeight >= 0 || header.biHeight == INT32_MIN) {
    return nullptr;
  }
  // Negating biHeight is safe because INT32_MIN was rejected above: a height of -600 gives 600
  // rows.
  HBITMAP bitmap = makeBitmap(header.biWidth, -header.biHeight, true);
  if (bitmap) *ppvBits = objects().find<Bitmap>(bitmap)->pixels.get();
  return bitmap;
}

// Always 32 bits per pixel whatever hdc holds, and not a DIB section, so GetObjectW reports no
// bits for it.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!dcOf(hdc)) return nullptr;
  return makeBitmap(cx, cy, false);
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
  DeviceContext* dest = dcOf(hdcDest);
  if (!dest) return FALSE;
  if (!isSourceRop(rop)) return patternBlit(*dest, xDest, yDest, wDest, hDest, rop);
  DeviceContext* src = dcOf(hdcSrc);
  if (!src) return FALSE;
  // Zero extents succeed without drawing.
  if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return TRUE;
  // Negative extents mirror; work with positive ones and remember the flips.
  bool flipX = false, flipY = false;
  // Example: xDest 20 with wDest -10 becomes xDest 10, wDest 10 and flipX set. Negative widths on
  // both sides flip twice and cancel out.
  if (wDest < 0) xDest += wDest, wDest = -wDest, flipX = !flipX;
  if (hDest < 0) yDest += hDest, hDest = -hDest, flipY = !flipY;
  if (wSrc < 0) xSrc += wSrc, wSrc = -wSrc, flipX = !flipX;
  if (hSrc < 0) ySrc += hSrc, hSrc = -hSrc, flipY = !flipY;

  PixelTarget from(*src);
  // A source DC with no pixels counts as success with nothing drawn.
  if (!from.hasPixels()) return TRUE;
  // Plain copies at equal size skip the snapshot and go straight to row copies.
  if (rop == SRCCOPY && !flipX && !flipY && wDest == wSrc && hDest == hSrc) {
    copyOneToOne(from, *dest, xDest, yDest, wDest, hDest, xSrc, ySrc);
    return TRUE;
  }
  // Copy the source area first: source and destination may be the same pixels.
  const RECT srcArea = platform::gdi::intersect(
      RECT{xSrc + from.origin().x, ySrc + from.origin().y, xSrc + from.origin().x + wSrc,
           ySrc + from.origin().y + hSrc},
      from.bounds());
  if (platform::gdi::isEmpty(srcArea)) return TRUE;
  const int copyWidth = srcArea.right - srcArea.left;
  std::vector<uint32_t> copy(static_cast<size_t>(copyWidth) * (srcArea.bottom - srcArea.top));
  for (int row = srcArea.top; row < srcArea.bottom; ++row) {
    std::copy_n(from.row(row) + srcArea.left, copyWidth, copy.begin() + static_cast<size_t>(row - srcArea.top) * copyWidth);
  }
  // Nearest source pixel for the centre of each destination pixel, in the copy's coordinates; -1 outside.
  auto sourceIndex = [](int j, int destExtent, int srcExtent, bool flip, int srcStart, int copyStart, int copyEnd) {
    const int k = flip ? destExtent - 1 - j : j;
    // Maps the centre of each destination pixel. Stretching 2 to 4 gives k = 0..3 mapping to 0, 0,
    // 1, 1; shrinking 4 to 2 picks 1 and 3.
    const int s = srcStart + static_cast<int>((2 * int64_t{k} + 1) * srcExtent / (2 * int64_t{destExtent}));
    // Destination pixels whose source lies outside the clipped source area are left unchanged.
    return s >= copyStart && s < copyEnd ? s - copyStart : -1;
  };

  PixelTarget to(*dest);
  to.forEachClipped(RECT{xDest, yDest, xDest + wDest, yDest + hDest}, [&](const RECT& r) {
    // Source columns are worked out once per clip piece and reused for every row.
    std::vector<int> columns(r.right - r.left);
    for (int tx = r.left; tx < r.right; ++tx) {
      columns[tx - r.left] = sourceIndex(tx - to.origin().x - xDest, wDest, wSrc, flipX, xSrc + from.origin().x,
                                         srcArea.left, srcArea.right);
    }
    for (int ty = r.top; ty < r.bottom; ++ty) {
      const int sy = sourceIndex(ty - to.origin().y - yDest, hDest, hSrc, flipY, ySrc + from.origin().y,
                                 srcArea.top, srcArea.bottom);
      if (sy < 0) continue;
      const uint32_t* srcRow = copy.data() + static_cast<size_t>(sy) * copyWidth;
      uint32_t* dstRow = to.row(ty);
      for (int tx = r.left; tx < r.right; ++tx) {
        const int sx = columns[tx - r.left];
        if (sx >= 0) dstRow[tx] = combine(rop, dstRow[tx], srcRow[sx]);
      }
    }
  });
  return TRUE;
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = dcOf(hdc);
  return dc ? patternBlit(*dc, x, y, w, h, rop) : FALSE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return CLR_INVALID;
  PixelTarget target(*dc);
  // Points outside the clip are not drawn and return CLR_INVALID; otherwise the colour is returned
  // with its top byte cleared.
  if (!target.inClip(x, y)) return CLR_INVALID;
  target.fill(RECT{x, y, x + 1, y + 1}, swapRedBlue(color));
  return color & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return CLR_INVALID;
  PixelTarget target(*dc);
  if (!target.inClip(x, y)) return CLR_INVALID;
  return swapRedBlue(target.row(y + target.origin().y)[x + target.origin().x]);
}

// The fill is inset by the pen width and the outline is drawn inside the bounds. For 0,0,10,10
// with a width-2 pen the fill covers 2..8 and the band covers rows and columns 0-1 and 8-9.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return FALSE;
  const RECT area = normalized(left, top, right, bottom);
  const Pen* pen = objects().find<Pen>(dc->pen);
  // The outline lies inside the rectangle, so the shape covers right - 1 and bottom - 1 exactly.
  const int thickness = pen && pen->style != PS_NULL ? pen->width : 0;
  PixelTarget target(*dc);
  uint32_t rgb = 0;
  if (brushColor(static_cast<HBRUSH>(dc->brush), rgb)) {
    target.fill(RECT{area.left + thickness, area.top + thickness, area.right - thickness, area.bottom - thickness},
                rgb);
  }
  if (thickness > 0) fillBand(target, area, thickness, swapRedBlue(pen->color));
  return TRUE;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc) return FALSE;
  const Pen* pen = objects().find<Pen>(dc->pen);
  const POINT from = dc->position;
  // The current position moves even when no pen is drawn.
  dc->position = POINT{x, y};
  if (!pen || pen->style == PS_NULL) return TRUE;
  PixelTarget target(*dc);
  const uint32_t rgb = swapRedBlue(pen->color);
  // Bresenham; the end point itself is not drawn.
  int px = from.x, py = from.y;
  const int dx = std::abs(x - px), dy = -std::abs(y - py);
  const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
  // Trace of (0,0) to (3,1): dx 3, dy -1, err 2. Dots are drawn at (0,0), (1,0) and (2,1), and the
  // loop stops on reaching (3,1).
  int err = dx + dy;
  while (px != x || py != y) {
    drawPenDot(target, px, py, pen->width, rgb);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, px += sx;
    if (e2 <= dx) err += dx, py += sy;
  }
  return TRUE;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = dcOf(hdc);
  // Returns the previous mode, or 0 for unknown DCs and modes other than TRANSPARENT and OPAQUE.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}

int WINAPI GetBkMode(HDC hdc) {
  DeviceContext* dc = dcOf(hdc);
  return dc ? dc->bkMode : 0;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = dcOf(hdc);
  // Stored with the top byte cleared; the previous colour is returned.
  return dc ? std::exchange(dc->bkColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
  DeviceContext* dc = dcOf(hdc);
  return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = dcOf(hdc);
  return dc ? std::exchange(dc->textColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
  DeviceContext* dc = dcOf(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = dcOf(hDC);
  uint32_t rgb = 0;
  // A hollow or unknown brush draws nothing and returns 0.
  if (!dc || !lprc || !brushColor(hbr, rgb)) return 0;
  PixelTarget(*dc).fill(*lprc, rgb);
  return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = dcOf(hDC);
  uint32_t rgb = 0;
  if (!dc || !lprc || !brushColor(hbr, rgb)) return 0;
  // An empty rectangle succeeds with nothing drawn.
  if (platform::gdi::isEmpty(*lprc)) return 1;
  PixelTarget target(*dc);
  fillBand(target, *lprc, 1, rgb);
  return 1;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = dcOf(hDC);
  if (!dc || !lprc) return FALSE;
  PixelTarget(*dc).invert(*lprc);
  return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = dcOf(hDC);
  if (!dc || !lprc) return FALSE;
  const RECT r = *lprc;
  if (platform::gdi::isEmpty(r)) return TRUE;
  // A dotted frame drawn by inversion, so drawing it twice removes it.
  PixelTarget target(*dc);
  auto dot = [&](int x, int y) { target.invert(RECT{x, y, x + 1, y + 1}); };
  // Dots go on every other pixel from the top-left corner. For 0,0,5,3 the top and bottom rows get
  // x = 0, 2, 4 and the sides get none.
  for (int x = r.left; x < r.right; x += 2) {
    dot(x, r.top);
    // The guard keeps a one-row rectangle from inverting its row twice, which would erase it.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  // Sides start at top + 2 to continue the pattern and stop before the bottom row, so corner
  // pixels are never inverted twice.
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  DeviceContext* dc = dcOf(hdc);
  if (!dc || !qrc) return FALSE;
  PixelTarget target(*dc);
  RECT r = *qrc;
  auto sys = [](int index) { return swapRedBlue(GetSysColor(index)); };
  // One ring per border layer, outer first: its top-left and bottom-right colours.
  struct Ring {
    UINT raised, sunken;
    int raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
  };
  // The outer ring comes first; each ring drawn shrinks r by one pixel on every flagged side.
  const Ring rings[] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
  };
  for (const Ring& ring : rings) {
    if (!(edge & (ring.raised | ring.sunken))) continue;
    int topLeft = edge & ring.raised ? ring.raisedTopLeft : ring.sunkenTopLeft;
    int bottomRight = edge & ring.raised ? ring.raisedBottomRight : ring.sunkenBottomRight;
    // The first entry of rings is the outer ring, so flat and mono borders get one colour outside
    // and another inside.
    if (grfFlags & BF_FLAT) topLeft = bottomRight = (&ring == rings) ? COLOR_BTNSHADOW : COLOR_BTNFACE;
    if (grfFlags & BF_MONO) topLeft = bottomRight = (&ring == rings) ? COLOR_WINDOWFRAME : COLOR_WINDOW;
    if (platform::gdi::isEmpty(r)) break;
    if (grfFlags & BF_TOP) target.fill(RECT{r.left, r.top, r.right, r.top + 1}, sys(topLeft));
    if (grfFlags & BF_LEFT) target.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, sys(topLeft));
    // Bottom and right are painted after top and left, so the top-right and bottom-left corner
    // pixels take the bottom-right colour.
    if (grfFlags & BF_BOTTOM) target.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, sys(bottomRight));
    if (grfFlags & BF_RIGHT) target.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, sys(bottomRight));
    if (grfFlags & BF_LEFT) ++r.left;
    if (grfFlags & BF_TOP) ++r.top;
    if (grfFlags & BF_RIGHT) --r.right;
    if (grfFlags & BF_BOTTOM) --r.bottom;
  }
  if ((grfFlags & BF_MIDDLE) && !platform::gdi::isEmpty(r)) target.fill(r, sys(COLOR_BTNFACE));
  // With BF_ADJUST the caller gets the area left inside the drawn borders, for example 2,2,8,8
  // after two rings on 0,0,10,10 with all four sides.
  if (grfFlags & BF_ADJUST) *qrc = r;
  return TRUE;
}
