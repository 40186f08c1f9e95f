// The PNG row reader and writer: colour types and depths, interlace, hostile and broken files.
#include <gtest/gtest.h>

#include <zlib.h>

#include "Fixtures.h"
#include "Image.h"
#include "RowCodecs.h"

namespace {

// One reader case: the picture to encode, the depth that getDepth must report, and the expected
// packed words of its single row.
struct PngKind {
  const char* name;
  PngPicture picture;
  int probeBpp;
  std::vector<std::uint32_t> words;
};

// Three entries, so a one-bit palette picture can take only the first two.
const std::vector<png_color> palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};

// Builds a picture three pixels wide with the given colour type, depth and samples. A palette
// picture gets at most 1 << depth entries, so depth 1 gets min(3, 2) = 2.
PngPicture row3(int colourType, int depth, std::vector<std::uint16_t> samples) {
  PngPicture p;
  p.width = 3;
  p.colourType = colourType;
  p.bitDepth = depth;
  p.samples = std::move(samples);
  if (colourType == PNG_COLOR_TYPE_PALETTE)
    p.palette.assign(palette.begin(), palette.begin() + std::min<std::size_t>(palette.size(), 1u << depth));
  return p;
}

PngPicture withPaletteAlpha(PngPicture p, std::vector<std::uint8_t> alpha) {
  p.paletteAlpha = std::move(alpha);
  return p;
}

PngPicture withTransparentGrey(PngPicture p, std::uint16_t grey) {
  p.transparent = grey;
  return p;
}

constexpr int RGB = PNG_COLOR_TYPE_RGB, RGBA = PNG_COLOR_TYPE_RGB_ALPHA, GREY = PNG_COLOR_TYPE_GRAY,
              GREYA = PNG_COLOR_TYPE_GRAY_ALPHA, PAL = PNG_COLOR_TYPE_PALETTE;

// Expected words put the first sample in the low byte and alpha on top: rgb8 255, 0, 0 gives
// 0xFF0000FF. At 16 bits only the high byte is kept, so 0x12FF gives 0x12. Low grey depths are
// scaled to 8 bits: grey4 8 gives 0x88 and grey2 1 gives 0x55. Palette index 2 gives 70, 80, 90,
// which is 0xFF5A5046. The probe depth is 0 for grey, 8 for grey with alpha, and three times the
// bit depth for a palette.
const std::vector<PngKind> kinds = {
    {"rgb8", row3(RGB, 8, {255, 0, 0, 0, 128, 255, 1, 2, 3}), 24, {0xFF0000FF, 0xFFFF8000, 0xFF030201}},
    {"rgba8", row3(RGBA, 8, {255, 0, 0, 128, 0, 128, 255, 0, 1, 2, 3, 255}), 32, {0x800000FF, 0x00FF8000, 0xFF030201}},
    {"rgb16",
     row3(RGB, 16, {0xFFFF, 0x0000, 0x12FF, 0x0100, 0x02FF, 0x0300, 0, 0, 0}),
     48,
     {0xFF1200FF, 0xFF030201, 0xFF000000}},
    {"rgba16",
     row3(RGBA, 16, {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}),
     56,
     {0xDE9A5612, 0x00000000, 0xFFFFFFFF}},
    {"grey8", row3(GREY, 8, {0, 128, 255}), 0, {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
    {"grey16", row3(GREY, 16, {0x8000, 0x00FF, 0xFFFF}), 0, {0xFF808080, 0xFF000000, 0xFFFFFFFF}},
    {"grey4", row3(GREY, 4, {15, 8, 0}), 0, {0xFFFFFFFF, 0xFF888888, 0xFF000000}},
    {"grey2", row3(GREY, 2, {1, 2, 3}), 0, {0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"grey1", row3(GREY, 1, {1, 0, 1}), 0, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
    {"greyAlpha8", row3(GREYA, 8, {128, 64, 0, 255, 255, 0}), 8, {0x40808080, 0xFF000000, 0x00FFFFFF}},
    {"greyAlpha16", row3(GREYA, 16, {0xFF00, 0x8000, 0, 0, 0x1234, 0xFFFF}), 8, {0x80FFFFFF, 0x00000000, 0xFF121212}},
    {"palette8", row3(PAL, 8, {2, 0, 1}), 24, {0xFF5A5046, 0xFF1E140A, 0xFF3C3228}},
    {"palette4", row3(PAL, 4, {2, 0, 1}), 12, {0xFF5A5046, 0xFF1E140A, 0xFF3C3228}},
    {"palette2", row3(PAL, 2, {2, 0, 1}), 6, {0xFF5A5046, 0xFF1E140A, 0xFF3C3228}},
    {"palette1", row3(PAL, 1, {1, 0, 1}), 3, {0xFF3C3228, 0xFF1E140A, 0xFF3C3228}},
    // A tRNS chunk that expansion turns into alpha: the rows are read four bytes a pixel.
    {"palette8+tRNS", withPaletteAlpha(row3(PAL, 8, {2, 0, 1}), {0, 128}), 24, {0xFF5A5046, 0x001E140A, 0x803C3228}},
    {"palette2+tRNS", withPaletteAlpha(row3(PAL, 2, {2, 0, 1}), {0, 128}), 6, {0xFF5A5046, 0x001E140A, 0x803C3228}},
    {"grey4+tRNS", withTransparentGrey(row3(GREY, 4, {15, 8, 0}), 8), 0, {0xFFFFFFFF, 0x00888888, 0xFF000000}},
    // At 8 bits nothing expands the grey tRNS, so it has no effect.
    {"grey8+tRNS", withTransparentGrey(row3(GREY, 8, {0, 128, 255}), 128), 0, {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
};

// Each kind is decoded from memory, and the reported size, the probe depth and the one row must
// all match the table.
TEST(PngReader, DeliversEveryColourTypeAndDepthAsWords) {
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const Bytes png = encodePng(kind.picture);
    Image image;
    ASSERT_EQ(image.openMemory(png, "png", "r"), 0);
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getDepth(), kind.probeBpp);
    EXPECT_EQ(image.readRows(1, false), kind.words);
  }
}

// Four distinct pixels, 2 x 2, from p(x, y) = (1 + 3(x + 2y), 2 + 3(x + 2y), 3 + 3(x + 2y)).
PngPicture twoByTwo(bool interlaced) {
  // The samples 1 to 12 fill the picture row by row, so pixel (0,0) is 1, 2, 3, which reads as
  // 0xFF030201.
  PngPicture p;
  p.width = 2;
  p.height = 2;
  p.interlaced = interlaced;
  for (std::uint16_t s = 1; s <= 12; ++s) p.samples.push_back(s);
  return p;
}

// Each read returns the next non-empty Adam7 pass, which here is three reads. The fourth read must
// fail because no pass is left.
TEST(PngReader, InterlacedRowsComeInPassOrderAndThenStop) {
  const Bytes png = encodePng(twoByTwo(true));
  PNG_HANDLE* reader = pngOpenRead(nullptr, png.data(), png.size());
  ASSERT_NE(reader, nullptr);
  // Adam7 on 2 x 2: pass 1 holds (0,0), pass 6 holds (1,0), pass 7 the whole second row.
  std::uint32_t row[2] = {};
  ASSERT_EQ(pngReadRow(row, reader), 0);
  EXPECT_EQ(row[0], 0xFF030201u);
  ASSERT_EQ(pngReadRow(row, reader), 0);
  EXPECT_EQ(row[0], 0xFF060504u);
  ASSERT_EQ(pngReadRow(row, reader), 0);
  EXPECT_EQ(row[0], 0xFF090807u);
  EXPECT_EQ(row[1], 0xFF0C0B0Au);
  // All three non-empty passes have been read, so no row remains.
  EXPECT_EQ(pngReadRow(row, reader), -1);
  EXPECT_EQ(pngCloseRead(reader), 0);
}

// libpng would size a buffer by the length a text chunk declares; the reader skips such chunks unread.
// (That nothing near that size is allocated, the replay of the fuzzing inputs checks.)
TEST(PngReader, AncillaryChunkDeclaringAGigabyteIsSkipped) {
  // The rgb8 picture, with a chunk inserted that declares a huge length. With false the chunk
  // comes before the image data; with true it comes after.
  const Bytes png = encodePng(kinds[0].picture);
  for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "prVt"}) {
    SCOPED_TRACE(type);
    testing::internal::CaptureStderr();
    std::uint32_t w = 0, h = 0;
    int bpp = 0;
    // Before the image data the file then ends inside the chunk: a truncated header.
    const Bytes cutHeader = pngWithHugeChunk(png, type, false);
    // The file ends inside the huge chunk before the image data, so neither the probe nor the
    // opener finds a full header.
    EXPECT_EQ(pngProbe(nullptr, &w, &h, &bpp, cutHeader.data(), cutHeader.size()), -1);
    EXPECT_EQ(pngOpenRead(nullptr, cutHeader.data(), cutHeader.size()), nullptr);
    // After it, the rows are all there.
    const Bytes cutEnd = pngWithHugeChunk(png, type, true);
    Image image;
    ASSERT_EQ(image.openMemory(cutEnd, "png", "r"), 0);
    EXPECT_EQ(image.readRows(1, false), kinds[0].words);
    EXPECT_EQ(image.close(), 0);
    // The captured output is discarded; only the results of the calls are checked.
    testing::internal::GetCapturedStderr();
  }
}

// Each side is above 16384 while the other is 2, so both a very wide and a very tall one-bit image
// are read in full.
TEST(PngReader, SidesBeyond16384StayReadable) {
  for (const auto& [width, height] : {std::pair{20000, 2}, std::pair{2, 20000}}) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.bitDepth = 1;
    // Every sample whose flat index is a multiple of 3 is white. The words are checked at index 0,
    // index 1 and the last index, 39999, which is a multiple of 3 and so white.
    for (int i = 0; i < width * height; ++i) p.samples.push_back(static_cast<std::uint16_t>(i % 3 == 0));
    const Bytes png = encodePng(p);
    Image image;
    ASSERT_EQ(image.openMemory(png, "png", "r"), 0);
    ASSERT_EQ(image.getWidth(), width);
    const std::vector<std::uint32_t> words = image.readRows(height, false);
    ASSERT_EQ(words.size(), std::size_t(width) * height);
    for (std::size_t i : {std::size_t(0), std::size_t(1), words.size() - 1})
      EXPECT_EQ(words[i], i % 3 == 0 ? 0xFFFFFFFFu : 0xFF000000u) << i;
  }
}

// The row buffer has a third slot. After the two real rows, the failed third read must leave the
// sentinel values untouched.
TEST(PngReader, RowPastTheLastFailsAndLeavesTheRowAlone) {
  const Bytes png = encodePng(twoByTwo(false));
  PNG_HANDLE* reader = pngOpenRead(nullptr, png.data(), png.size());
  ASSERT_NE(reader, nullptr);
  std::uint32_t row[3] = {};
  EXPECT_EQ(pngReadRow(row, reader), 0);
  EXPECT_EQ(pngReadRow(row, reader), 0);
  // The second row's second pixel is (1,1), with samples 10, 11 and 12.
  EXPECT_EQ(row[1], 0xFF0C0B0Au);
  std::fill(std::begin(row), std::end(row), 0xDEADBEEFu);
  EXPECT_EQ(pngReadRow(row, reader), -1);
  EXPECT_EQ(row[0], 0xDEADBEEFu);
  EXPECT_EQ(row[1], 0xDEADBEEFu);
  EXPECT_EQ(pngCloseRead(reader), 0);
}

// 16 x 16 of noise, so the image data is a chunk of its own well past the header.
Bytes noisyPng() {
  // Sixteen by sixteen of pseudo-random RGB samples, from the same generator as the JPEG test.
  PngPicture p;
  p.width = 16;
  p.height = 16;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 16 * 16 * 3; ++i) {
    seed = seed * 1103515245u + 12345u;
    p.samples.push_back(static_cast<std::uint16_t>(seed >> 24));
  }
  return encodePng(p);
}

// Each cut passes the full buffer with a shorter length, so only the length passed in can make the
// reader stop. A cut at or before 33 bytes leaves the header unreadable; later cuts let the rows
// be tried.
TEST(PngReader, MemorySourceEndingEarlyFailsWhereItEnds) {
  const Bytes png = noisyPng();
  struct Cut {
    const char* where;
    std::size_t length;
    bool headerReadable;
  };
  // The full buffer stays behind each cut, so a read past the given length would go unnoticed by
  // the data itself and succeed.
  const Cut cuts[] = {{"nothing", 0, false},
                      {"in signature", 5, false},
                      {"in IHDR", 20, false},
                      {"before image data", 33, false},
                      {"in image data", png.size() - 40, true},
                      {"before IEND", png.size() - 12, true}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.where);
    std::uint32_t w = 0, h = 0;
    int bpp = 0;
    const int probed = pngProbe(nullptr, &w, &h, &bpp, png.data(), cut.length);
    PNG_HANDLE* reader = pngOpenRead(nullptr, png.data(), cut.length);
    // With no readable header, the probe must fail, the width must stay at 0 and no reader may be
    // made.
    if (!cut.headerReadable) {
      EXPECT_EQ(probed, -1);
      EXPECT_EQ(w, 0u);
      EXPECT_EQ(reader, nullptr);
      continue;
    }
    EXPECT_EQ(probed, 0);
    ASSERT_NE(reader, nullptr);
    std::vector<std::uint32_t> row(16);
    int failures = 0;
    for (int y = 0; y < 16; ++y) failures += pngReadRow(row.data(), reader) != 0;
    // The rows need every byte of the image data; the close then needs the missing IEND.
    if (cut.length < png.size() - 12)
      EXPECT_EQ(failures, 16);
    else
      EXPECT_EQ(failures, 0);
    EXPECT_EQ(pngCloseRead(reader), 0);
  }
}

TEST(PngReader, CorruptImageDataFailsTheRowAndLaterRows) {
  Bytes png = noisyPng();
  const std::string text(png.begin(), png.end());
  // find returns the offset of the chunk type, so +4 is the first data byte. Flipping it breaks
  // the zlib header.
  png[text.find("IDAT") + 4] ^= 0xFF;  // the zlib stream's first byte
  PNG_HANDLE* reader = pngOpenRead(nullptr, png.data(), png.size());
  ASSERT_NE(reader, nullptr);
  std::vector<std::uint32_t> row(16);
  EXPECT_EQ(pngReadRow(row.data(), reader), -1);
  // The failure persists: a later row also fails, rather than decoding garbage.
  EXPECT_EQ(pngReadRow(row.data(), reader), -1);
  EXPECT_EQ(pngCloseRead(reader), 0);
}

// With no source at all, the outputs seeded to 1 must be cleared to a sum of 0. A buffer without
// the PNG signature must fail too.
TEST(PngReader, WithoutSourceOrNotPngFails) {
  std::uint32_t w = 1, h = 1;
  int bpp = 1;
  EXPECT_EQ(pngProbe(nullptr, &w, &h, &bpp, nullptr, 0), -1);
  EXPECT_EQ(pngOpenRead(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(w + h + bpp, 0u);

  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', ' ', 'f', 'i', 'l', 'e', '\n'};
  EXPECT_EQ(pngProbe(nullptr, &w, &h, &bpp, text.data(), text.size()), -1);
  EXPECT_EQ(pngOpenRead(nullptr, text.data(), text.size()), nullptr);
}

// --- writer ---

std::uint32_t be32(const Bytes& b, std::size_t at) {
  // Reads four bytes at the given offset as a big-endian 32-bit number, as PNG stores chunk
  // lengths.
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

Bytes chunk(const char* type, const Bytes& data) {
  // Only the lowest length byte is filled, so this builds chunks with under 256 bytes of data. For
  // example, IHDR's 13 bytes give 00 00 00 0D.
  Bytes out = {0,
               0,
               0,
               static_cast<std::uint8_t>(data.size()),
               static_cast<std::uint8_t>(type[0]),
               static_cast<std::uint8_t>(type[1]),
               static_cast<std::uint8_t>(type[2]),
               static_cast<std::uint8_t>(type[3])};
  for (const std::uint8_t byte : data) out.push_back(byte);
  // The CRC covers the type and the data but not the length, so it starts at offset 4 and spans 4
  // plus the data size.
  const uLong crc = crc32(crc32(0, nullptr, 0), out.data() + 4, static_cast<uInt>(4 + data.size()));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(crc >> shift));
  return out;
}

// Three by two pixels are written in two rows. The file must begin with the signature, IHDR and
// sRGB, then hold only IDAT chunks, then IEND.
TEST(PngWriter, FileHasTheFixedChunkLayoutAndTheWordsColours) {
  TempDir dir;
  std::error_code error;
  const std::string path = dir.file("layout.png");
  // Top bytes of any value must not reach the file.
  const std::uint32_t pixels[] = {0x00FF0000, 0xAB00FF00, 0x000000FF, 0x00123456, 0xFF000000, 0x7FFFFFFF};
  PNG_HANDLE* writer = pngOpenWrite(path.c_str(), 3, 2, error);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(pngWriteRow(pixels, writer), 0);
  EXPECT_EQ(pngWriteRow(pixels + 3, writer), 0);
  EXPECT_EQ(pngCloseWrite(writer, error), 0);

  const Bytes file = readFile(path);
  ASSERT_GT(file.size(), 46u + 12u);
  const Bytes head(file.begin(), file.begin() + 46);
  Bytes expected = {137, 80, 78, 71, 13, 10, 26, 10};
  // Width 3 and height 2, then bit depth 8, colour type 2 (RGB), and compression, filter and
  // interlace 0. The head is 8 + 25 + 13 = 46 bytes.
  const Bytes ihdr = chunk("IHDR", {0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0});
  const Bytes srgb = chunk("sRGB", {2});
  expected.insert(expected.end(), ihdr.begin(), ihdr.end());
  expected.insert(expected.end(), srgb.begin(), srgb.end());
  EXPECT_EQ(head, expected);

  // Only IDAT chunks between sRGB and IEND; their data is one zlib stream at level 9.
  Bytes zdata;
  std::size_t at = 46;
  // The loop steps chunk by chunk while a whole 12-byte chunk still fits before the final 12-byte
  // IEND.
  while (at + 12 <= file.size() - 12) {
    const std::uint32_t length = be32(file, at);
    ASSERT_EQ(std::string(file.begin() + at + 4, file.begin() + at + 8), "IDAT");
    zdata.insert(zdata.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size() - 12);
  EXPECT_EQ(Bytes(file.end() - 12, file.end()), chunk("IEND", {}));
  ASSERT_GE(zdata.size(), 2u);
  EXPECT_EQ(zdata[0] & 0x0F, 8);  // deflate (libpng narrows the window of a small image)
  EXPECT_EQ(zdata[1] >> 6, 3);    // FLEVEL: maximum compression
  // Each row is 1 filter byte plus 3 pixels of 3 bytes, so 10 bytes, and 20 in all. The buffer is
  // one byte larger so that uncompress proves the exact length.
  Bytes raw(2 * (1 + 3 * 3) + 1);
  uLongf rawLength = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawLength, zdata.data(), zdata.size()), Z_OK);
  EXPECT_EQ(rawLength, 2u * (1 + 3 * 3));

  const RgbPicture decoded = decodePng(file);
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  // The three low bytes of each word become R, G and B, highest byte first, so 0x00123456 decodes
  // as 12 34 56 and 0xFF000000 decodes as black.
  EXPECT_EQ(decoded.rgb, (Bytes{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0x12, 0x34, 0x56, 0, 0, 0, 0xFF, 0xFF, 0xFF}));
}

// Widths and heights above 1000000, zero, negative or 0xFFFFFFFF must be refused. Exactly 1000000
// is then opened, written and read back.
TEST(PngWriter, SizesOutsideLibpngLimitsFailTheOpen) {
  TempDir dir;
  std::error_code error;
  const std::string path = dir.file("limits.png");
  struct Size {
    std::uint32_t width;
    int height;
  };
  for (const Size size :
       {Size{1000001, 1}, Size{1, 1000001}, Size{0, 1}, Size{1, 0}, Size{1, -1}, Size{0xFFFFFFFFu, 1}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    EXPECT_EQ(pngOpenWrite(path.c_str(), size.width, size.height, error), nullptr);
  }
  PNG_HANDLE* writer = pngOpenWrite(path.c_str(), 1000000, 1, error);
  ASSERT_NE(writer, nullptr);
  std::vector<std::uint32_t> row(1000000, 0x00336699);
  EXPECT_EQ(pngWriteRow(row.data(), writer), 0);
  EXPECT_EQ(pngCloseWrite(writer, error), 0);
  const RgbPicture decoded = decodePng(readFile(path));
  EXPECT_EQ(decoded.width, 1000000);
  EXPECT_EQ((Bytes(decoded.rgb.end() - 3, decoded.rgb.end())), (Bytes{0x33, 0x66, 0x99}));
}

// The writer is one row tall, so a second row is refused, while the close succeeds and keeps the
// first row.
TEST(PngWriter, RowsBeyondTheHeightAreRefused) {
  TempDir dir;
  std::error_code error;
  const std::string path = dir.file("one.png");
  const std::uint32_t pixel = 0x00ABCDEF;
  PNG_HANDLE* writer = pngOpenWrite(path.c_str(), 1, 1, error);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(pngWriteRow(&pixel, writer), 0);
  EXPECT_EQ(pngWriteRow(&pixel, writer), -1);
  EXPECT_EQ(pngCloseWrite(writer, error), 0);
  EXPECT_EQ(decodePng(readFile(path)).rgb, (Bytes{0xAB, 0xCD, 0xEF}));
}

// The failed open must report ENOENT through the error code it is given.
TEST(PngWriter, MissingFolderFailsTheOpen) {
  TempDir dir;
  std::error_code error;
  EXPECT_EQ(pngOpenWrite(dir.file("no/such/folder.png").c_str(), 4, 4, error), nullptr);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
