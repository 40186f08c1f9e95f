// The pixmap writer: header, pixel bytes and stream failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>

#include "Fixtures.h"
#include "PPMutil.h"

namespace {

// Returns the bytes of a C string without its terminator, used to build the expected header.
Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// Each pixel is written as its three low bytes, highest first, so 0x7FFF0000 becomes FF 00 00 and
// the top byte is dropped. In the short case the header declares 3 x 2, but only the 4 given
// pixels reach the raster, which is 12 bytes.
TEST(PPMutil, WritesHeaderAndThreeLowBytesOfEveryPixel) {
  struct Case {
    const char* name;
    std::vector<PackedPixel> pixels;
    int width, height;
    Bytes raster;
    const char* header;
  };
  const Case cases[] = {
      {"red and green, top byte ignored", {0x7FFF0000, 0x0000FF00}, 2, 1, {0xFF, 0, 0, 0, 0xFF, 0}, "P6\n2 1\n255\n"},
      {"empty array", {}, 0, 0, {}, "P6\n0 0\n255\n"},
      {"array shorter than the size", {1, 2, 3, 4}, 3, 2, {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4}, "P6\n3 2\n255\n"},
  };
  TempDir dir;
  const std::string path = dir.file("out.ppm");
  // The 100-byte file is longer than any case's output, so an exact match shows the file was
  // truncated and not overwritten in place.
  writeFile(path, Bytes(100, 'x'));  // a longer old file is replaced whole
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PPMutil().writePpm(path, c.pixels, c.width, c.height), 0);
    Bytes expected = text(c.header);
    expected.insert(expected.end(), c.raster.begin(), c.raster.end());
    EXPECT_EQ(readFile(path), expected);
  }
}

// The system's error number a write raised, 0 when it raised nothing.
int raisedError(const std::string& path, const std::vector<PackedPixel>& pixels) {
  // A stream failure carries the system's error code, and its value is compared with errno
  // constants.
  try {
    PPMutil().writePpm(path, pixels, 10, 100);
  } catch (const std::ios_base::failure& e) {
    return e.code().value();
  }
  return 0;
}

// A missing folder must give ENOENT, /dev/full must give ENOSPC, and running past a file size
// limit must give EFBIG. In that last case the old file must keep its bytes and no other file may
// be left in the folder.
TEST(PPMutil, FailuresRaiseWithTheSystemsReasonAndLeaveTheOldFile) {
  if (!posixFiles) GTEST_SKIP() << "needs links, /dev/full or a file size limit";
  TempDir dir;
  const std::vector<PackedPixel> pixels(1000, 0x00123456);
  EXPECT_EQ(raisedError(dir.file("no/such/folder.ppm"), pixels), ENOENT);
  EXPECT_EQ(raisedError("/dev/full", pixels), ENOSPC);

  const std::string path = dir.file("old.ppm");
  const Bytes old(5000, 'x');
  writeFile(path, old);
  // Ten by a hundred pixels make 3000 raster bytes, more than the 2000-byte limit. The child exits
  // with 0 only when the write raised EFBIG.
  EXPECT_EQ(inChildWithFileSizeLimit(2000, [&] { return raisedError(path, pixels) == EFBIG ? 0 : 1; }), 0);
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"old.ppm"});
}

}  // namespace
