// The JPEG row reader: colour spaces, progressive files, fatal and recoverable errors.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Image.h"
#include "RowCodecs.h"

namespace {

// Compares the two words one byte at a time over all four bytes, and fails if any byte differs by
// more than 2, because JPEG coding is lossy. For example, 0xFF3264C8 against 0xFF3366C7 passes,
// since the bytes differ by 1, 2 and 1.
bool near(std::uint32_t word, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (word >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
    if (std::abs(a - b) > 2) return false;
  }
  return true;
}

// Each kind is a 5 x 3 image with every pixel the same, so each expected word holds one pixel with
// the first sample in the lowest byte and 0xFF on top. For colour, 200, 100 and 50 give 0xC8, 0x64
// and 0x32; grey 77 gives 0x4D three times; the cmyk word has 10, 20 and 30 in its low three
// bytes.
TEST(JpegReader, DeliversColourGreyAndCmykAsWordsThenZeros) {
  struct Kind {
    const char* name;
    Bytes pixel;
    int bpp;
    std::uint32_t word;
  };
  // An odd width, so a grey row read at a wider stride would run past its buffer.
  const Kind kinds[] = {{"colour", {200, 100, 50}, 24, 0xFF3264C8},
                        {"grey", {77}, 8, 0xFF4D4D4D},
                        {"cmyk", {10, 20, 30, 40}, 32, 0xFF1E140A}};
  TempDir dir;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = dir.file(std::string(kind.name) + ".jpg");
    writeFile(path, encodeJpeg(5, 3, kind.pixel));
    Image image;
    ASSERT_EQ(image.open(path, "r"), 0);
    EXPECT_EQ(image.getState(), Image::JPG_READ);
    EXPECT_EQ(image.getWidth(), 5);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getDepth(), kind.bpp);
    // Asking for 4 rows of a 3-row image gives 4 x 5 = 20 words: 15 from the image and one row
    // past its end.
    const std::vector<std::uint32_t> words = image.readRows(4, false);
    ASSERT_EQ(words.size(), 20u);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_PRED2(near, words[i], kind.word) << "word " << i;
    // After the last line the rows are zeros, alpha included.
    EXPECT_EQ(std::vector<std::uint32_t>(words.begin() + 15, words.end()), std::vector<std::uint32_t>(5, 0));
  }
}

// Each broken file must be refused in the same way by the probe, by the raw opener and by
// Image::open. The library's message must reach stderr, the probe's outputs must be cleared, and
// the count of open files must not change.
TEST(JpegReader, FatalLibraryErrorsFailTheCallAndPrintTheMessage) {
  PngPicture png;
  png.samples = {1, 2, 3};
  const Bytes colour = encodeJpeg(16, 16, {200, 100, 50});
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  const Case cases[] = {
      {"png", encodePng(png), "Not a JPEG file: starts with 0x89 0x50"},
      {"empty", {}, "Empty input file"},
      {"tables only", encodeJpegTablesOnly(), "JPEG datastream contains no image"},
      {"cut in header", Bytes(colour.begin(), colour.begin() + 30), "JPEG datastream contains no image"},
      // Every coefficient of a progressive file is held at once: this one would need over 500 MB.
      {"progressive, 2816 x 64784 declared", hostileProgressiveJpeg(), "Backing store not supported"},
      {"grey progressive, 2816 x 64784 declared",
       withDeclaredJpegSize(encodeProgressiveJpeg(8, 8, 1, Bytes(64, 9)), 2816, 64784), "Backing store not supported"},
      {"507 scans", encodeProgressiveJpeg(8, 8, 1, Bytes(64, 9), true), "JPEG file has more than 500 scans"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("bad.jpg");
    writeFile(path, c.file);
    // Taken before the three failing calls, so the check at the end shows that every failure path
    // closed the file it opened.
    const std::size_t filesBefore = openFiles();
    testing::internal::CaptureStderr();
    // Seeded to 1 so that a sum of 0 afterwards shows the failed probe cleared all three outputs.
    int w = 1, h = 1, bpp = 1;
    EXPECT_EQ(jpegProbe(path.c_str(), &w, &h, &bpp), -1);
    EXPECT_EQ(jpegOpenRead(path.c_str()), nullptr);
    Image image;
    EXPECT_EQ(image.open(path, "r"), -1);
    EXPECT_EQ(image.getState(), Image::CLOSED);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(std::string(c.message) + "\n"), std::string::npos) << printed;
    EXPECT_EQ(w + h + bpp, 0);
    EXPECT_EQ(openFiles(), filesBefore);
  }
}

// A 24 x 16 three-component progressive file with every sample 77 is small enough to hold its
// coefficients, so all 16 rows must come back close to 0xFF4D4D4D.
TEST(JpegReader, ProgressiveFilesWithinTheBoundsAreRead) {
  const Bytes samples(24 * 16 * 3, 77);
  TempDir dir;
  const std::string path = dir.file("progressive.jpg");
  writeFile(path, encodeProgressiveJpeg(24, 16, 3, samples));
  Image image;
  ASSERT_EQ(image.open(path, "r"), 0);
  const std::vector<std::uint32_t> words = image.readRows(16, false);
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_PRED2(near, words[i], 0xFF4D4D4Du) << i;
}

TEST(JpegReader, MissingFileFails) {
  TempDir dir;
  int w, h, bpp;
  EXPECT_EQ(jpegProbe(dir.file("missing.jpg").c_str(), &w, &h, &bpp), -1);
  EXPECT_EQ(jpegOpenRead(dir.file("missing.jpg").c_str()), nullptr);
}

// The samples are noise so that the coded data is spread over the file; cutting it to three
// quarters ends it inside the image. Every row still reads with 0, the close succeeds, and stderr
// holds exactly the single warning line.
TEST(JpegReader, FileEndingInsideTheImageIsPaddedWithOneWarningPrinted) {
  Bytes samples(32 * 32 * 3);
  std::uint32_t seed = 7;
  for (std::uint8_t& s : samples) {
    // A linear congruential step; its top byte is used as the sample because the low bits of this
    // generator repeat with short periods.
    seed = seed * 1103515245u + 12345u;
    s = static_cast<std::uint8_t>(seed >> 24);
  }
  const Bytes jpeg = encodeJpeg(32, 32, 3, samples);
  TempDir dir;
  const std::string path = dir.file("short.jpg");
  writeFile(path, Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 4));

  testing::internal::CaptureStderr();
  JPG_HANDLE* reader = jpegOpenRead(path.c_str());
  ASSERT_NE(reader, nullptr);
  std::vector<std::uint32_t> row(32);
  // Rows after the cut must also return 0, which shows that a short file is padded rather than
  // reported as an error.
  for (int y = 0; y < 32; ++y) EXPECT_EQ(jpegReadRow(row.data(), reader), 0);
  EXPECT_EQ(jpegCloseRead(reader), 0);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "Premature end of JPEG file\n");
}

}  // namespace
