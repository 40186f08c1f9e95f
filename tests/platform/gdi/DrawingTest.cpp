// DIB sections, GDI handles and device contexts on surfaces.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GdiTestSupport.h"

namespace {

// The background colour of the surface fixtures. Surface pixels are 0xRRGGBB words.
constexpr uint32_t kWhite = 0xFFFFFF;

// A negative height means rows run top-down. 32 bits per pixel is the default.
BITMAPINFO dibInfo(LONG width, LONG height, WORD bits = 32) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biClrUsed = 1;
  return info;
}

TEST(DibSection, IsTopDownZeroFilledAndShowsWordsAsRgb) {
  // Three columns by two rows, top-down: six 32-bit words.
  BITMAPINFO info = dibInfo(3, -2);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* words = static_cast<uint32_t*>(bits);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(words[i], 0u);
  words[0] = 0xFF112233;  // top byte ignored
  words[3 + 2] = 0x00ABCDEF;  // second row, third column: rows are exactly 4 * width bytes
  EXPECT_EQ(reinterpret_cast<uint8_t*>(bits)[0], 0x33);  // bytes B, G, R, X

  HDC memory = CreateCompatibleDC(nullptr);
  ASSERT_NE(SelectObject(memory, bitmap), nullptr);
  // GetPixel turns the surface's B, G, R bytes into a COLORREF.
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(GetPixel(memory, 2, 1), RGB(0xAB, 0xCD, 0xEF));
  // Column 3 is past the width of 3, so the read fails.
  EXPECT_EQ(GetPixel(memory, 3, 0), CLR_INVALID);

  SurfaceFixture screen(4, 3);
  // Source (0, 0) lands at (1, 1), and source (2, 1) at (3, 2).
  ASSERT_TRUE(BitBlt(screen.dc, 1, 1, 3, 2, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(screen.at(1, 1), 0x112233u);
  EXPECT_EQ(screen.at(3, 2), 0xABCDEFu);
  EXPECT_EQ(screen.at(0, 0), kWhite);
  // Deleting the DC deselects the bitmap, which can then go.
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DibSection, RefusesWhatItCannotMake) {
  struct Case {
    const char* what;
    LONG width, height;
    WORD bits;
  } cases[] = {
      {"zero width", 0, -10, 32},
      {"zero height", 10, 0, 32},
      {"negative width", -5, -10, 32},
      {"bottom-up rows", 10, 10, 32},
      {"24 bits", 10, -10, 24},
      {"too large to allocate", 200000, -200000, 32},
  };
  for (const Case& c : cases) {
    BITMAPINFO info = dibInfo(c.width, c.height, c.bits);
    // Set to a non-null value so the check below proves that a refusal resets the output pointer.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
}

TEST(GdiHandles, StaleNullAndWrongKindHandlesFailQuietly) {
  SurfaceFixture screen(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(nullptr));
  // A deleted brush is refused, so the DC keeps its current brush.
  EXPECT_EQ(SelectObject(screen.dc, brush), nullptr);
  EXPECT_EQ(SelectObject(screen.dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(screen.dc, screen.dc), nullptr);
  RECT all{0, 0, 4, 4};
  // FillRect with the dead brush returns 0 and paints no pixel.
  EXPECT_EQ(FillRect(screen.dc, &all, brush), 0);
  EXPECT_EQ(screen.countNot(kWhite), 0);

  // A DC is not an object, a window DC is not deleted by DeleteDC, and a freed DC is dead.
  EXPECT_FALSE(DeleteObject(screen.dc));
  EXPECT_FALSE(DeleteDC(screen.dc));
  HDC memory = CreateCompatibleDC(screen.dc);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_FALSE(DeleteDC(memory));
  EXPECT_EQ(SetTextColor(memory, 0), CLR_INVALID);
  EXPECT_FALSE(TextOutW(memory, 0, 0, nullptr, 0));
  EXPECT_EQ(CreateCompatibleDC(memory), nullptr);
  // A memory DC is not a surface DC, and it is already deleted.
  EXPECT_FALSE(platform::releaseSurfaceDC(memory));

  // Stock objects survive DeleteObject.
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  // DeleteObject reports success on a stock object, but the object still exists and is still a
  // brush.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(9), nullptr);
}

// Each of the 200 rounds frees its pen or brush and its DC before the next round. All 400 handle
// values must still be distinct.
TEST(GdiHandles, AreNeverReused) {
  std::set<uintptr_t> seen;
  for (int i = 0; i < 200; ++i) {
    HGDIOBJ object = i % 2 ? static_cast<HGDIOBJ>(CreatePen(PS_SOLID, 1, 0)) : CreateSolidBrush(0);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(seen.insert(reinterpret_cast<uintptr_t>(object)).second);
    EXPECT_TRUE(seen.insert(reinterpret_cast<uintptr_t>(dc)).second);
    DeleteObject(object);
    DeleteDC(dc);
  }
}

TEST(GdiHandles, SelectedObjectsAreDeletableOnceTheDcIsReleased) {
  auto surface = std::make_shared<platform::Surface>();
  surface->resize(8, 8);
  HDC dc = platform::createSurfaceDC(surface, {0, 0}, {RECT{0, 0, 8, 8}});
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HFONT font = CreateFontW(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr);
  // A fresh surface DC starts with the white stock brush and the black stock pen, which are
  // returned on selection.
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_NE(SelectObject(dc, font), nullptr);
  EXPECT_FALSE(DeleteObject(brush));  // still selected
  // Releasing the DC deselects everything in it. After that the three objects can be deleted, and
  // a second release fails.
  EXPECT_TRUE(platform::releaseSurfaceDC(dc));
  EXPECT_FALSE(platform::releaseSurfaceDC(dc));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiHandles, ABitmapLivesInOneMemoryDcAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ original = SelectObject(first, bitmap);
  EXPECT_NE(original, nullptr);
  // Selecting the bitmap into a second DC fails while it is in the first.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  // Putting the original bitmap back deselects this one, so it can then be deleted.
  EXPECT_EQ(SelectObject(first, original), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(first);
  DeleteDC(second);
}

TEST(SurfaceDc, DrawsAtItsOriginInsideItsClipAndMarksWhatChanged) {
  // Origin (2, 1); the clip is two overlapping rectangles in surface coordinates.
  SurfaceFixture screen(12, 8, kWhite, POINT{2, 1}, {RECT{2, 1, 6, 5}, RECT{4, 3, 9, 6}});
  RECT everything{-100, -100, 100, 100};
  // COLOR_BTNFACE + 1 passed as a brush handle stands for that system colour.
  ASSERT_EQ(FillRect(screen.dc, &everything, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
  // GetSysColor gives 0x00BBGGRR, so red and blue are swapped to match the surface's 0xRRGGBB
  // pixels.
  const uint32_t face = ((GetSysColor(COLOR_BTNFACE) & 0xFF) << 16) | (GetSysColor(COLOR_BTNFACE) & 0xFF00) |
                        ((GetSysColor(COLOR_BTNFACE) >> 16) & 0xFF);
  EXPECT_EQ(screen.at(2, 1), face);
  EXPECT_EQ(screen.at(8, 5), face);
  // The point (7, 2) is right of the first rectangle's x < 6 and above the second's y >= 3.
  EXPECT_EQ(screen.at(7, 2), kWhite);  // in neither clip rectangle
  EXPECT_EQ(screen.at(9, 5), kWhite);
  // The 4×4 first rectangle plus the 5×3 second, minus their 2×2 overlap {4, 3, 6, 5}, is 16 + 15
  // - 4 = 27 pixels.
  EXPECT_EQ(screen.countNot(kWhite), 4 * 4 + 5 * 3 - 2 * 2);
  // The dirty area is the bounding box of both clip rectangles.
  RECT dirty = screen.surface->takeDirty();
  EXPECT_EQ(dirty.left, 2);
  EXPECT_EQ(dirty.top, 1);
  EXPECT_EQ(dirty.right, 9);
  EXPECT_EQ(dirty.bottom, 6);

  // A logical rectangle lands at origin + rect.
  SurfaceFixture offset(6, 6, kWhite, POINT{3, 2});
  RECT one{0, 0, 1, 1};
  FillRect(offset.dc, &one, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(offset.at(3, 2), 0u);
  EXPECT_EQ(offset.countNot(kWhite), 1);
  // A held DC follows its window to a new place and clip.
  ASSERT_TRUE(platform::moveSurfaceDC(offset.dc, POINT{1, 4}, {RECT{0, 4, 6, 5}}));
  RECT two{0, 0, 2, 2};
  // The logical rectangle {0, 0, 2, 2} maps to surface {1, 4, 3, 6}. The one-row clip leaves (1,
  // 4) and (2, 4), which with the earlier pixel makes 3.
  FillRect(offset.dc, &two, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(offset.at(1, 4), 0u);
  EXPECT_EQ(offset.at(2, 4), 0u);
  EXPECT_EQ(offset.countNot(kWhite), 3);
  HDC memory = CreateCompatibleDC(nullptr);
  // Only surface DCs can be moved, so a memory DC is refused.
  EXPECT_FALSE(platform::moveSurfaceDC(memory, POINT{0, 0}, {}));
  DeleteDC(memory);
}

TEST(SurfaceDc, SurvivesTheSurfaceShrinkingUnderIt) {
  SurfaceFixture screen(20, 20);
  screen.surface->resize(5, 5);
  RECT all{0, 0, 20, 20};
  // The DC was made for 20 × 20. After the shrink, the fill is still reported as done and covers
  // all 25 remaining pixels.
  EXPECT_EQ(FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_EQ(screen.countNot(0), 0);
}

TEST(Blit, CopiesOneToOneWithNegativeOriginsAndClipping) {
  BITMAPINFO info = dibInfo(4, -4);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* words = static_cast<uint32_t*>(bits);
  // Each word gets its own red value, i + 1, so a destination pixel shows which source index it
  // came from.
  for (int i = 0; i < 16; ++i) words[i] = 0x010000u * (i + 1);
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, bitmap);

  // Destination at (-1, -2): only the source's lower right 3 x 2 shows, and the clip cuts column 2.
  SurfaceFixture screen(5, 5, kWhite, POINT{0, 0}, {RECT{0, 0, 2, 5}});
  ASSERT_TRUE(StretchBlt(screen.dc, -1, -2, 4, 4, memory, 0, 0, 4, 4, SRCCOPY));
  // A destination point (x, y) takes source (x + 1, y + 2), so (0, 0) takes (1, 2).
  EXPECT_EQ(screen.at(0, 0), words[2 * 4 + 1]);
  EXPECT_EQ(screen.at(1, 1), words[3 * 4 + 2]);
  EXPECT_EQ(screen.at(2, 0), kWhite);
  EXPECT_EQ(screen.at(0, 2), kWhite);
  // Rows 0 and 1 times clipped columns 0 and 1 give 4 pixels.
  EXPECT_EQ(screen.countNot(kWhite), 4);

  // Doubling repeats each source pixel; a source area past the bitmap leaves the destination alone.
  SurfaceFixture big(8, 8);
  ASSERT_TRUE(StretchBlt(big.dc, 0, 0, 8, 8, memory, 0, 0, 4, 4, SRCCOPY));
  // Doubling maps destination (x, y) to source (x / 2, y / 2): (1, 1) takes (0, 0), and (7, 6)
  // takes (3, 3).
  EXPECT_EQ(big.at(1, 1), words[0]);
  EXPECT_EQ(big.at(7, 6), words[3 * 4 + 3]);
  SurfaceFixture partial(4, 4);
  ASSERT_TRUE(BitBlt(partial.dc, 0, 0, 4, 4, memory, 2, 2, SRCCOPY));
  EXPECT_EQ(partial.at(1, 1), words[3 * 4 + 3]);
  // This point would read source (4, 4), past the 4 × 4 bitmap, so it stays white.
  EXPECT_EQ(partial.at(2, 2), kWhite);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST(Blit, ScrollsWithinOneSurface) {
  SurfaceFixture screen(6, 1);
  for (int x = 0; x < 6; ++x) screen.surface->pixels[x] = x;
  // An overlapping copy acts as if the source were read before any write, so shifting right by one
  // gives 0, 0, 1, 2, 3, 4 rather than repeating the first value.
  ASSERT_TRUE(BitBlt(screen.dc, 1, 0, 5, 1, screen.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(screen.surface->pixels, (std::vector<uint32_t>{0, 0, 1, 2, 3, 4}));
  SurfaceFixture column(1, 6);
  for (int y = 0; y < 6; ++y) column.surface->pixels[y] = y;
  ASSERT_TRUE(BitBlt(column.dc, 0, 2, 1, 4, column.dc, 0, 0, SRCCOPY));
  // Rows 0–3 are copied down to rows 2–5.
  EXPECT_EQ(column.surface->pixels, (std::vector<uint32_t>{0, 1, 0, 1, 2, 3}));
  ASSERT_TRUE(BitBlt(column.dc, 0, 0, 1, 4, column.dc, 0, 2, SRCCOPY));
  // Rows 2–5 are copied back up to rows 0–3, which needs the opposite copy direction.
  EXPECT_EQ(column.surface->pixels, (std::vector<uint32_t>{0, 1, 2, 3, 2, 3}));
  EXPECT_FALSE(BitBlt(screen.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(Shapes, RectangleFillsWithTheBrushInsideAOnePixelPenOutline) {
  SurfaceFixture screen(8, 8);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(screen.dc, pen);
  SelectObject(screen.dc, brush);
  // The shape covers x 1–4 and y 1–3, a 4 × 3 area. The pen outlines it and the brush fills only
  // (2, 2) and (3, 2).
  ASSERT_TRUE(Rectangle(screen.dc, 1, 1, 5, 4));
  EXPECT_EQ(screen.at(1, 1), 0x808080u);
  EXPECT_EQ(screen.at(4, 3), 0x808080u);  // right - 1, bottom - 1
  EXPECT_EQ(screen.at(2, 2), 0xFF0000u);
  EXPECT_EQ(screen.at(3, 2), 0xFF0000u);
  EXPECT_EQ(screen.at(5, 3), kWhite);
  EXPECT_EQ(screen.countNot(kWhite), 4 * 3);

  // No pen: the brush covers the same area.
  SelectObject(screen.dc, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(screen.dc, 5, 5, 7, 7));
  // With no pen, the shape (5, 5, 7, 7) is a 2 × 2 area, all of it filled with the brush.
  EXPECT_EQ(screen.countNot(kWhite, RECT{5, 5, 8, 8}), 4);
  EXPECT_EQ(screen.at(6, 6), 0xFF0000u);
  // Stock objects are put back first, since selected objects cannot be deleted.
  SelectObject(screen.dc, GetStockObject(BLACK_PEN));
  SelectObject(screen.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Shapes, LineToStopsBeforeItsEndPoint) {
  SurfaceFixture screen(6, 6);
  MoveToEx(screen.dc, 0, 0, nullptr);
  // The line from (0, 0) to (4, 0) draws x 0–3, and the next line from (4, 0) draws y 0–3: 8
  // pixels in all.
  ASSERT_TRUE(LineTo(screen.dc, 4, 0));
  ASSERT_TRUE(LineTo(screen.dc, 4, 4));
  EXPECT_EQ(screen.countNot(kWhite), 8);
  EXPECT_EQ(screen.at(4, 0), 0u);  // drawn by the second line
  EXPECT_EQ(screen.at(4, 4), kWhite);
  POINT last{};
  // The current position is the last end point, (4, 4), even though that pixel was not drawn.
  MoveToEx(screen.dc, 0, 0, &last);
  EXPECT_EQ(last.x, 4);
  EXPECT_EQ(last.y, 4);
}

TEST(SystemColors, AreFixedAndHaveShareableBrushes) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(-1), 0u);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  // The same colour index returns the same shared brush handle.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  // Deleting the shared brush reports success, yet the brush keeps working: 192 is 0xC0 in each
  // channel.
  EXPECT_TRUE(DeleteObject(face));
  SurfaceFixture screen(2, 2);
  RECT all{0, 0, 2, 2};
  EXPECT_EQ(FillRect(screen.dc, &all, face), 1);
  EXPECT_EQ(screen.at(1, 1), 0xC0C0C0u);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
