// Image: formats by name, modes, PNG written and read back, memory sources.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#endif

#include "FileAccess.h"
#include "Fixtures.h"
#include "Image.h"

namespace {

namespace fs = std::filesystem;

// Builds a width×height picture, row-major. The pixel at (x, y) is (x*7 + y*13) times 0x010203,
// kept to 24 bits, so the three channels change at different rates and the top byte is always 0.
// For example, (1, 0) gives 0x070E15 and (0, 1) gives 0x0D1A27.
std::vector<PackedPixel> pattern(int width, int height) {
  std::vector<PackedPixel> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[std::size_t(y) * width + x] = (x * 7 + y * 13) * 0x010203u & 0xFFFFFF;
  return pixels;
}

// Unpacks each PackedPixel into the byte order decodePng returns: bits 16–23, then 8–15, then 0–7,
// with the top byte dropped. So 0x070E15 becomes 07, 0E, 15.
Bytes rgbOf(const std::vector<PackedPixel>& pixels) {
  Bytes rgb;
  for (PackedPixel p : pixels) rgb.insert(rgb.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
  return rgb;
}

// A picture that compresses badly, so that its file is about as large as its pixels.
std::vector<PackedPixel> noise(int width, int height) {
  std::vector<PackedPixel> pixels(std::size_t(width) * height);
  // A fixed seed and a linear congruential step give every run the same picture. Each pixel takes
  // the generator's full 32-bit state, top byte included, and the comparisons through rgbOf ignore
  // that byte.
  std::uint32_t seed = 99;
  for (PackedPixel& p : pixels) p = seed = seed * 1103515245u + 12345u;
  return pixels;
}

TEST(Image, WritesAPictureRowByRowAsPng) {
  TempDir dir;
  const std::string path = dir.file("out.png");
  std::vector<PackedPixel> pixels = pattern(640, 480);
  Image image;
  image.setWidth(640);
  image.setHeight(480);
  ASSERT_EQ(image.open(path, "w"), 0);
  EXPECT_EQ(image.getState(), Image::PNG_WRITE);
  // Each call hands writeRows a one-row window starting at y*640. After 480 calls the row count
  // must equal the height before close finishes the file.
  for (int y = 0; y < 480; ++y)
    ASSERT_EQ(image.writeRows(std::span(pixels).subspan(std::size_t(y) * 640, 640), 1, false), 0);
  EXPECT_EQ(image.getRowCount(), 480);
  EXPECT_EQ(image.close(), 0);

  const RgbPicture decoded = decodePng(readFile(path));
  EXPECT_EQ(decoded.width, 640);
  EXPECT_EQ(decoded.height, 480);
  EXPECT_EQ(decoded.rgb, rgbOf(pixels));
}

TEST(Image, NameEndingChoosesTheFormat) {
  enum Format { PNG, JPEG, NEITHER };
  // The table shows the rule for names. Case is ignored, and "png" or "jpg" must end the path with
  // at least one character before it, so "photo_png" and "xjpg" match but bare "png" does not.
  // ".jpeg" or a later suffix such as ".bak" matches neither.
  const std::pair<const char*, Format> names[] = {
      {"out.png", PNG},           {"OUT.PNG", PNG},     {"photo.Png", PNG}, {"photo_png", PNG}, {"out.jpg", JPEG},
      {"OUT.JpG", JPEG},          {"xjpg", JPEG},       {"png", NEITHER},   {"jpg", NEITHER},   {"out.bmp", NEITHER},
      {"photo.png.bak", NEITHER}, {"out.jpeg", NEITHER}};
  for (const auto& [name, format] : names) {
    SCOPED_TRACE(name);
    TempDir dir;
    // The patterns see the whole path, so names that must match nothing go bare.
    const std::string path = format == NEITHER ? std::string(name) : dir.file(name);
    std::vector<PackedPixel> pixels = pattern(2, 2);
    Image image;
    image.setWidth(2);
    image.setHeight(2);
    // Standard output is captured around the open alone, because a refused name is reported there
    // and every other case must print nothing.
    testing::internal::CaptureStdout();
    const int opened = image.open(path, "w");
    const std::string printed = testing::internal::GetCapturedStdout();
    switch (format) {
      case PNG:
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(image.writeRows(pixels, 2, false), 0);
        EXPECT_EQ(image.close(), 0);
        EXPECT_EQ(decodePng(readFile(path)).rgb, rgbOf(pixels));
        EXPECT_EQ(printed, "");
        break;
      case JPEG:
        // Writing JPEG is not supported and not an error: nothing is opened.
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(image.getState(), Image::CLOSED);
        EXPECT_EQ(image.writeRows(pixels, 2, false), -1);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(printed, "");
        break;
      case NEITHER:
        EXPECT_EQ(opened, -1);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(printed, "unmatch ext(png or jpg) (" + path + ")\n");
        break;
    }
  }
}

TEST(Image, NamesOutsideAsciiAreWrittenAndRead) {
  TempDir dir;
  const std::string folder = dir.file("Bilder ä 写真");
  // The folder and the file both carry non-ASCII UTF-8 names. The folder is made through filePath,
  // while the image is given the plain UTF-8 string.
  fs::create_directory(filePath(folder));
  std::vector<PackedPixel> pixels = pattern(3, 2);
  const std::string png = folder + "/Größe ファイル.png";
  Image image;
  image.setWidth(3);
  image.setHeight(2);
  ASSERT_EQ(image.open(png, "w"), 0);
  EXPECT_EQ(image.writeRows(pixels, 2, false), 0);
  EXPECT_EQ(image.close(), 0);
  ASSERT_EQ(image.open(png, "r"), 0);
  // Reading with swap yields PackedPixel words with 0xFF alpha on top, so the expected words are
  // the written pixels with their top byte set.
  std::vector<std::uint32_t> opaque(pixels.begin(), pixels.end());
  for (std::uint32_t& word : opaque) word |= 0xFF000000u;
  EXPECT_EQ(image.readRows(2, true), opaque);

  const std::string jpeg = folder + "/café.jpg";
  // A 4×4 JPEG of one colour. A successful open and the reported width show that the non-ASCII
  // name reached the JPEG reader too.
  writeFile(jpeg, encodeJpeg(4, 4, Bytes{10, 20, 30}));
  ASSERT_EQ(image.open(jpeg, "r"), 0);
  EXPECT_EQ(image.getWidth(), 4);
}

// A path beyond the old MAX_PATH, as the save dialog now passes on, is written and then replaced.
TEST(Image, APathLongerThanMaxPathIsWrittenAndReplaced) {
  TempDir dir;
  // Two nested folders of 130 characters each push the full path past 300 characters, beyond the
  // 260 of MAX_PATH.
  const std::string folder = dir.file(std::string(130, 'a') + "/" + std::string(130, 'b'));
  fs::create_directories(filePath(folder));
  const std::string path = folder + "/picture.png";
  ASSERT_GT(path.size(), 300u);
  // Both pictures are saved to the same path: the first save creates the file and the second
  // replaces it, so creation and replacement are both exercised on the long path.
  for (const std::vector<PackedPixel>& pixels : {pattern(3, 2), noise(3, 2)}) {
    Image image;
    image.setWidth(3);
    image.setHeight(2);
    // The listed pictures are const, so writeRows is given a writable copy, and the original stays
    // as the reference for the decoded comparison.
    std::vector<PackedPixel> copy(pixels);
    ASSERT_EQ(image.open(path, "w"), 0);
    // Adding the two results makes close run even after a failed writeRows. On failure the message
    // shows the stored error's text.
    EXPECT_EQ(image.writeRows(copy, 2, false) + image.close(), 0) << errorText(image.getError());
    EXPECT_EQ(decodePng(readFile(path)).rgb, rgbOf(pixels));
  }
  // One name at a time, innermost first: under Wine the C++ library's remove_all gives up on such paths.
  for (const std::string& name : {path, folder, folder.substr(0, folder.rfind('/'))})
    EXPECT_TRUE(fs::remove(filePath(name))) << name;
}

TEST(Image, WriteOpenNeedsAPositiveSize) {
  TempDir dir;
  const std::string path = dir.file("empty.png");
  // Zero width, zero height and a negative width must each refuse the open, leave the image closed
  // and create no file.
  for (const auto& [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 4}}) {
    Image image;
    image.setWidth(w);
    image.setHeight(h);
    EXPECT_EQ(image.open(path, "w"), -1);
    EXPECT_EQ(image.getState(), Image::CLOSED);
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST(Image, EveryModeButROpensForWritingAndReplacesTheFile) {
  TempDir dir;
  const std::string path = dir.file("old.png");
  // Only "r" reads, so every mode tried here writes, "rb" and the empty string included. Each
  // round first fills the path with 5000 bytes of 0xAA, and afterwards the file must decode to the
  // new pixel.
  for (const char* mode : {"rb", "", "w", "wb"}) {
    SCOPED_TRACE(mode);
    writeFile(path, Bytes(5000, 0xAA));
    // 0x00102030 packs red 0x10, green 0x20 and blue 0x30, the three bytes decodePng must return.
    std::vector<PackedPixel> pixel = {0x00102030};
    Image image;
    image.setWidth(1);
    image.setHeight(1);
    ASSERT_EQ(image.open(path, mode), 0);
    EXPECT_EQ(image.writeRows(pixel, 1, false), 0);
    EXPECT_EQ(image.close(), 0);
    EXPECT_EQ(decodePng(readFile(path)).rgb, (Bytes{0x10, 0x20, 0x30}));
  }
}

TEST(Image, ALinkedFileIsReplacedWhereTheLinkPointsWithItsPermissions) {
  if (!posixFiles) GTEST_SKIP() << "needs links, /dev/full or a file size limit";
  TempDir dir;
  fs::create_directory(dir.file("real"));
  const std::string real = dir.file("real/picture.png");
  writeFile(real, Bytes(5000, 0xAA));
  // Mode 0640, which the target must still have after the save.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real/picture.png", dir.file("first"));  // relative, and a chain of two
  fs::create_symlink(dir.file("first"), dir.file("link.png"));
  std::vector<PackedPixel> pixel = {0x00102030};
  Image image;
  image.setWidth(1);
  image.setHeight(1);
  // The image is given the outer link. It must write through both links to real/picture.png and
  // leave both links as links.
  ASSERT_EQ(image.open(dir.file("link.png"), "w"), 0);
  EXPECT_EQ(image.writeRows(pixel, 1, false), 0);
  EXPECT_EQ(image.close(), 0);
  EXPECT_TRUE(fs::is_symlink(dir.file("link.png")));
  EXPECT_TRUE(fs::is_symlink(dir.file("first")));
  EXPECT_EQ(decodePng(readFile(real)).rgb, (Bytes{0x10, 0x20, 0x30}));
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Only the top-level names are listed: no temporary file remains beside the links, and no
  // regular file has taken a link's place.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"first", "link.png", "real"}));
}

TEST(Image, SwapExchangesRedAndBlueOfTheWholeArrayEvenWhenNothingIsOpen) {
  // Swap exchanges the low and third bytes of each word and leaves the top and middle bytes alone,
  // so 0x00112233 becomes 0x00332211 and 0xAABBCCDD becomes 0xAADDCCBB.
  std::vector<PackedPixel> pixels = {0x00112233, 0xAABBCCDD};
  Image image;
  // With nothing open, writeRows fails with -1, yet it has already swapped every element of the
  // array, not just one row's worth.
  EXPECT_EQ(image.writeRows(pixels, 1, true), -1);
  EXPECT_EQ(pixels, (std::vector<PackedPixel>{0x00332211, 0xAADDCCBB}));

  TempDir dir;
  const std::string path = dir.file("swapped.png");
  image.setWidth(1);
  image.setHeight(1);
  ASSERT_EQ(image.open(path, "w"), 0);
  EXPECT_EQ(image.writeRows(pixels, 0, true), 0);  // swaps back, writes nothing
  EXPECT_EQ(image.getRowCount(), 0);
  EXPECT_EQ(pixels, (std::vector<PackedPixel>{0x00112233, 0xAABBCCDD}));
  // This call swaps both words again, though only one row of one pixel is written. So pixels[1]
  // changes while the file receives 0x00332211, which reads back as 33, 22, 11.
  EXPECT_EQ(image.writeRows(pixels, 1, true), 0);
  EXPECT_EQ(pixels[1], 0xAADDCCBBu);
  EXPECT_EQ(image.close(), 0);
  EXPECT_EQ(decodePng(readFile(path)).rgb, (Bytes{0x33, 0x22, 0x11}));
}

TEST(Image, ReadsPngFileRowsWithAndWithoutSwap) {
  PngPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.samples = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  TempDir dir;
  const std::string path = dir.file("in.PNG");
  writeFile(path, encodePng(picture));

  Image image;
  ASSERT_EQ(image.open(path, "r"), 0);
  EXPECT_EQ(image.getState(), Image::PNG_READ);
  EXPECT_EQ(image.getDepth(), 24);
  // Without swap, each word holds red in the low byte, then green, then blue, with 0xFF on top, so
  // pure red reads 0xFF0000FF.
  EXPECT_EQ(image.readRows(1, false), (std::vector<std::uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
  // Swapped words are PackedPixels with alpha on top.
  EXPECT_EQ(image.readRows(1, true), (std::vector<std::uint32_t>{0xFF010203, 0xFF040506, 0xFF070809}));
  // One readRows call per row, so after two calls the count is 2, matching the height.
  EXPECT_EQ(image.getRowCount(), 2);
  // Past the height the library has no rows left: they stay 0.
  EXPECT_EQ(image.readRows(1, false), std::vector<std::uint32_t>(3, 0));

  ASSERT_EQ(image.open(path, "r"), 0);  // reopening closes first and starts over
  EXPECT_EQ(image.getRowCount(), 0);
  EXPECT_EQ(image.readRows(2, false).size(), 6u);
  EXPECT_EQ(image.close(), 0);
  // After close, readRows returns an empty vector rather than rows of zeros.
  EXPECT_TRUE(image.readRows(2, false).empty());
}

TEST(Image, FailedReadOpensLeaveItClosed) {
  TempDir dir;
  // Five bytes of text under a .png name: the file exists but is not a PNG.
  writeFile(dir.file("text.png"), Bytes{'h', 'e', 'l', 'l', 'o'});
  for (const char* name : {"text.png", "missing.png", "missing.jpg"}) {
    SCOPED_TRACE(name);
    // Descriptors are counted before and after each failed open, to show that the image released
    // whatever it opened.
    const std::size_t filesBefore = openFiles();
    Image image;
    EXPECT_EQ(image.open(dir.file(name), "r"), -1);
    EXPECT_EQ(image.getState(), Image::CLOSED);
    EXPECT_TRUE(image.readRows(1, false).empty());
    EXPECT_EQ(openFiles(), filesBefore);
  }
}

TEST(Image, OpenMemoryTakesOnlyLowerCasePngAndModeR) {
  PngPicture picture;
  picture.samples = {9, 8, 7};
  const Bytes png = encodePng(picture);
  Image image;
  // The memory source takes only the exact type "png" and the exact mode "r", and each refusal
  // leaves the image closed.
  EXPECT_EQ(image.openMemory(png, "PNG", "r"), -1);
  EXPECT_EQ(image.openMemory(png, "png", "rb"), -1);
  EXPECT_EQ(image.openMemory(png, "jpg", "r"), -1);
  EXPECT_EQ(image.getState(), Image::CLOSED);
  ASSERT_EQ(image.openMemory(png, "png", "r"), 0);
  EXPECT_EQ(image.getState(), Image::PNG_MEMORY_READ);
  // The default PngPicture is a 1×1 RGB image, so samples 9, 8, 7 read unswapped as 0xFF070809,
  // with red 9 in the low byte.
  EXPECT_EQ(image.readRows(1, false), (std::vector<std::uint32_t>{0xFF070809}));
}

TEST(Image, CloseClearsTheSizes) {
  Image image;
  image.setWidth(5);
  image.setHeight(6);
  image.setDepth(24);
  // Close on an image that never opened still returns 0 and clears width, height, depth and row
  // count, as the zero sum checks.
  EXPECT_EQ(image.close(), 0);
  EXPECT_EQ(image.getWidth() + image.getHeight() + image.getDepth() + image.getRowCount(), 0);
}

TEST(Image, WriteOpenOverAnOpenImageKeepsTheSizeAndFinishesTheFirstFile) {
  TempDir dir;
  std::vector<PackedPixel> pixels = pattern(2, 2);
  Image image;
  image.setWidth(2);
  image.setHeight(2);
  ASSERT_EQ(image.open(dir.file("first.png"), "w"), 0);
  EXPECT_EQ(image.writeRows(pixels, 2, false), 0);
  // Opening a second file while the first is being written finishes the first, which then decodes
  // in full. The width and height set earlier are kept, not cleared as close clears them.
  ASSERT_EQ(image.open(dir.file("second.png"), "w"), 0);
  EXPECT_EQ(image.getWidth(), 2);
  EXPECT_EQ(image.getHeight(), 2);
  EXPECT_EQ(image.writeRows(pixels, 2, false), 0);
  EXPECT_EQ(decodePng(readFile(dir.file("first.png"))).rgb, rgbOf(pixels));
  {
    Image scoped;  // destroying an image finishes its file
    scoped.setWidth(2);
    scoped.setHeight(2);
    ASSERT_EQ(scoped.open(dir.file("third.png"), "w"), 0);
    EXPECT_EQ(scoped.writeRows(pixels, 2, false), 0);
  }
  EXPECT_EQ(decodePng(readFile(dir.file("third.png"))).rgb, rgbOf(pixels));
}

TEST(Image, FailedWriteLeavesTheOldFileAsItWasAndNothingBeside) {
  struct Case {
    const char* name;
    int width, height, rowsWritten;
    std::size_t fileSizeLimit;  // 0: none
    int openResult, closeResult, error;
  };
  // 400 of 1000 rows leaves the file short, so close fails with -1 and no system error. A width
  // one past a million is refused at open. 1000 rows of noise, about 300000 bytes of pixels that
  // compress badly, cannot fit in 20000 bytes, so close fails with EFBIG.
  const Case cases[] = {
      {"rows missing at the close", 100, 1000, 400, 0, 0, -1, 0},
      {"a width libpng refuses", 1000001, 1, 0, 0, -1, 0, 0},
      {"the file size limit reached", 100, 1000, 1000, 20000, 0, -1, EFBIG},
  };
  std::vector<PackedPixel> pixels = noise(100, 1000);
  // The old file is 100000 bytes that must survive every failed save byte for byte.
  const Bytes old(100000, 0x5A);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("old.png");
    writeFile(path, old);
    const auto save = [&] {
      Image image;
      image.setWidth(c.width);
      image.setHeight(c.height);
      // Each mismatch adds one, so the lambda returns the count of wrong results, at most 3. Run
      // in a child, this count becomes the exit status, and 0 means every result was as expected.
      int failures = image.open(path, "w") != c.openResult;
      for (int y = 0; y < c.rowsWritten; ++y)
        image.writeRows(std::span(pixels).subspan(std::size_t(y) * 100, 100), 1, false);
      failures += image.close() != c.closeResult;
      failures += image.getError() != errorOf(c.error);
      return failures;
    };
    if (c.fileSizeLimit && !posixFiles) continue;
    // Only the limit case runs in a child, so the limit never applies to the test process. Either
    // way, the old file must be unchanged and stand alone in the folder.
    EXPECT_EQ(c.fileSizeLimit ? inChildWithFileSizeLimit(c.fileSizeLimit, save) : save(), 0);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"old.png"});
  }
}

TEST(Image, SystemRefusalsGiveTheirReason) {
  if (!posixFiles) GTEST_SKIP() << "needs links, /dev/full or a file size limit";
  TempDir dir;
  fs::create_symlink("/dev/full", dir.file("full.png"));
  // The last path holds one name of 304 bytes, longer than common file systems allow for a single
  // name.
  const std::pair<std::string, int> cases[] = {
      {dir.file("full.png"), ENOSPC},  // a device is written in place; its refusal shows at the close
      {dir.file("no/such/folder.png"), ENOENT},
      {dir.file(std::string(300, 'a') + ".png"), ENAMETOOLONG},
  };
  std::vector<PackedPixel> pixels = noise(64, 64);
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path);
    Image image;
    image.setWidth(64);
    image.setHeight(64);
    // Only the device case is expected to open. For the others, the reason is read straight after
    // the failed open. For the device, writeRows and close together must give -2.
    if (image.open(path, "w") == 0) {
      EXPECT_EQ(image.writeRows(pixels, 64, false) + image.close(), -2);
    }
    EXPECT_EQ(image.getError(), errorOf(error));
  }
  // The link to the device must still be a link, not replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(dir.file("full.png")));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"full.png"});
}

#ifndef _WIN32
// Any path that fits PATH_MAX is saved: the temporary file's longer name in the same folder is no reason to refuse.
TEST(Image, APathThatFitsPathMaxIsSavedWhateverTheTemporaryFilesName) {
  // PATH_MAX counts the terminating NUL, so PATH_MAX - 1 is the longest path that fits. PATH_MAX -
  // 14 leaves a little room.
  for (const std::size_t length : {std::size_t{PATH_MAX - 14}, std::size_t{PATH_MAX - 1}}) {
    SCOPED_TRACE(length);
    TempDir dir;
    // dir.file("") ends in a slash, which is dropped so that each appended folder brings its own.
    std::string folder = dir.file("");
    folder.pop_back();
    const std::string name = "/p.png";
    // Each step appends a slash and up to 200 'd's, and room keeps one character for that slash.
    // So the last step makes folder plus "/p.png" exactly length characters: with 50 to go, it
    // appends "/" and 49 'd's.
    while (folder.size() + name.size() < length) {
      const std::size_t room = length - folder.size() - name.size() - 1;  // for the next folder's name
      folder.append("/").append(std::min<std::size_t>(200, room), 'd');
    }
    fs::create_directories(folder);
    const std::string path = folder + name;
    ASSERT_EQ(path.size(), length);
    const std::vector<PackedPixel> pixels = noise(3, 2);
    for (int save = 0; save < 2; ++save) {  // a new file, then its replacement
      Image image;
      image.setWidth(3);
      image.setHeight(2);
      std::vector<PackedPixel> copy(pixels);
      ASSERT_EQ(image.open(path, "w"), 0) << errorText(image.getError());
      EXPECT_EQ(image.writeRows(copy, 2, false) + image.close(), 0) << errorText(image.getError());
    }
    EXPECT_EQ(decodePng(readFile(path)).rgb, rgbOf(pixels));
    std::vector<std::string> names;
    // Lists the deepest folder, where only p.png must remain after both saves.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"p.png"});
  }
}

// A pipe named like a picture is written in place, never waited on: without a reader the save is refused at
// once; a reader that leaves makes it fail with EPIPE, and the program goes on.
TEST(Image, APipeIsWrittenWhileItHasAReader) {
  TempDir dir;
  const std::string path = dir.file("pipe.png");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::vector<PackedPixel> pixels = pattern(8, 8);
  // save returns 0 on success and otherwise the stored error's number, so each block compares
  // errno values directly. ENXIO is expected in the first block, where no process holds the read
  // end.
  const auto save = [&](Image& image) {
    image.setWidth(8);
    image.setHeight(8);
    if (image.open(path, "w") != 0) return image.getError().value();
    std::vector<PackedPixel> copy(pixels);
    const int written = image.writeRows(copy, 8, false);
    return image.close() == 0 && written == 0 ? 0 : image.getError().value();
  };
  {
    Image image;
    EXPECT_EQ(save(image), ENXIO);
  }
  {
    // Opened non-blocking so the open returns without waiting for a writer. This reader lets the
    // save's open succeed.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Image image;
    EXPECT_EQ(save(image), 0);
    Bytes received(65536);  // the picture is far smaller than the pipe holds
    // A single read is enough, because the whole PNG is in the pipe once save has returned.
    const ssize_t got = read(reader, received.data(), received.size());
    close(reader);
    ASSERT_GT(got, 0);
    received.resize(static_cast<std::size_t>(got));
    EXPECT_EQ(decodePng(received).rgb, rgbOf(pixels));
  }
  {
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Image image;
    image.setWidth(8);
    image.setHeight(8);
    ASSERT_EQ(image.open(path, "w"), 0);
    // The only reader is closed after the open and before any row is written, so the writes meet a
    // pipe nobody reads. The stored error must then be EPIPE.
    close(reader);
    std::vector<PackedPixel> copy(pixels);
    EXPECT_NE(image.writeRows(copy, 8, false) + image.close(), 0);
    EXPECT_EQ(image.getError(), errorOf(EPIPE));
  }
  // The path is still a FIFO, and nothing was created beside it.
  EXPECT_TRUE(fs::is_fifo(path));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"pipe.png"});
}

// A folder's default ACL as Linux keeps it in an extended attribute: a version word, then each entry's tag,
// permissions and id, little-endian. False where the file system keeps no ACLs.
struct AclEntry {
  // The tag from the constants below, the permission bits as 4, 2 and 1 for read, write and
  // execute, and the id.
  unsigned tag, perm, id;
};
constexpr unsigned aclOwner = 0x01, aclUser = 0x02, aclGroup = 0x04, aclMask = 0x10, aclOthers = 0x20;
bool setDefaultAcl(const std::string& folder, const std::vector<AclEntry>& entries) {
  // Version 2 as a little-endian word. Each entry then becomes two words: the tag in the low 16
  // bits with the permissions above, then the id. For example, {aclGroup, 4, 65534} gives the
  // bytes 04 00 04 00 FE FF 00 00.
  Bytes value = {2, 0, 0, 0};
  for (const AclEntry& e : entries)
    for (unsigned word : {e.tag | e.perm << 16, e.id})
      for (int shift = 0; shift < 32; shift += 8) value.push_back(static_cast<std::uint8_t>(word >> shift));
  // Any setxattr failure returns false, and the test then skips that case.
  return setxattr(folder.c_str(), "system.posix_acl_default", value.data(), value.size(), 0) == 0;
}

// The replacement is its owner's alone while it is written, and then takes the old file's mode, or a new
// file's: 0666 less the umask, or in a folder with a default ACL what that gives, the umask aside.
TEST(Image, TheSavedFileKeepsItsModeAndIsNeverWiderWhileWritten) {
  // umask is set for the save only, and expected is the mode the saved file must end with.
  struct Case {
    const char* name;
    std::optional<mode_t> existing;  // none: a new file
    mode_t umask, expected;
    std::vector<AclEntry> defaultAcl;
  };
  const unsigned ids = 65534;
  // Without an ACL, a new file gets 0666 with the umask's bits cleared: 022 gives 0644 and 077
  // gives 0600. With the first ACL the umask 077 is set aside, and rw, r, r give 0644. In the last
  // ACL, owner 7 is limited to the 6 of 0666, the mask 6 gives the group rw, and others 0 gives
  // 0660.
  const Case cases[] = {
      {"a private file", 0600, 022, 0600, {}},
      {"a file the group may read", 0640, 077, 0640, {}},
      {"a new file", std::nullopt, 022, 0644, {}},
      {"a new file under a strict umask", std::nullopt, 077, 0600, {}},
      {"a new file where the default ACL lets all read",
       std::nullopt,
       077,
       0644,
       {{aclOwner, 6, ids}, {aclGroup, 4, ids}, {aclOthers, 4, ids}}},
      {"a new file where the default ACL's mask gives the group its class",
       std::nullopt,
       022,
       0660,
       {{aclOwner, 7, ids}, {aclUser, 6, ids}, {aclGroup, 4, ids}, {aclMask, 6, ids}, {aclOthers, 0, ids}}},
  };
  const std::vector<PackedPixel> pixels = noise(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("picture.png");
    if (c.existing) {
      writeFile(path, Bytes(100, 0x11));
      ASSERT_EQ(chmod(path.c_str(), *c.existing), 0);
    }
    // dir.file("") names the test's own folder, so the default ACL applies to every file created
    // there.
    if (!c.defaultAcl.empty() && !setDefaultAcl(dir.file(""), c.defaultAcl)) {
      std::printf("skipped: the temporary folder keeps no ACLs (%s)\n", std::strerror(errno));
      continue;
    }
    // umask returns the previous mask, which is restored after close so later cases see it
    // unchanged.
    const mode_t before = umask(c.umask);
    Image image;
    image.setWidth(100);
    image.setHeight(100);
    ASSERT_EQ(image.open(path, "w"), 0);
    std::vector<PackedPixel> copy(pixels);
    // Halfway, 50 of 100 rows are written and the replacement exists on disk. Exactly one entry
    // other than the target must exist, with mode 0600.
    EXPECT_EQ(image.writeRows(copy, 50, false), 0);
    int temporaries = 0;
    for (const std::string& name : dir.names()) {
      struct stat status {};
      if (name == "picture.png") continue;
      ++temporaries;
      ASSERT_EQ(stat(dir.file(name).c_str(), &status), 0) << name;
      EXPECT_EQ(status.st_mode & 07777, 0600u) << "while written";
    }
    EXPECT_EQ(temporaries, 1) << "the file being written is beside its target";
    // subspan(5000) starts at row 50, so this call writes the remaining 50 rows.
    EXPECT_EQ(image.writeRows(std::span(copy).subspan(5000), 50, false) + image.close(), 0);
    umask(before);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.expected);
    EXPECT_EQ(decodePng(readFile(path)).rgb, rgbOf(pixels));
  }
}

// A mode that cannot be given fails the save with its reason, and the old file stays as it was.
TEST(Image, AModeThatCannotBeSetFailsTheSave) {
  TempDir dir;
  const std::string path = dir.file("old.png");
  const Bytes old(3000, 0x77);
  writeFile(path, old);
  const std::vector<PackedPixel> pixels = noise(20, 20);
  // Run in a child: 1 means open or writing failed, 2 means close did not fail with EPERM, and 0
  // means it did.
  const auto save = [&] {
    Image image;
    image.setWidth(20);
    image.setHeight(20);
    std::vector<PackedPixel> copy(pixels);
    if (image.open(path, "w") != 0 || image.writeRows(copy, 20, false) != 0) return 1;
    return image.close() == -1 && image.getError() == errorOf(EPERM) ? 0 : 2;
  };
  EXPECT_EQ(inChildRefusingModeChanges(save), 0);
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"old.png"});
}

// A new file over which no stream can be made is removed again: the old file stays and nothing is beside it.
TEST(Image, AStreamThatCannotBeMadeOverTheNewFileLeavesNothing) {
  TempDir dir;
  const std::string path = dir.file("old.png");
  const Bytes old(3000, 0x66);
  writeFile(path, old);
  // Only the open is tried, and it must fail with -1 and ENOMEM; the child exits 0 when both hold.
  const auto save = [&] {
    Image image;
    image.setWidth(20);
    image.setHeight(20);
    return image.open(path, "w") == -1 && image.getError() == errorOf(ENOMEM) ? 0 : 1;
  };
  EXPECT_EQ(inChildRefusingStreamsOverDescriptors(save), 0);
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"old.png"});
}

// A signal that ends the program while a save is under way (Ctrl+C and SIGTERM through the program's own
// policy, set as it starts, or the default action) leaves the old file and nothing beside it.
TEST(Image, ASignalEndingTheProgramMidSaveLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    int signal;
    bool policy;  // ends the program with status 0; otherwise the default action ends the process
  };
  // SIGTERM and SIGINT go through the program's policy and end with status 0. SIGHUP and SIGQUIT
  // keep the default action, so the child dies by the signal itself.
  const Case cases[] = {
      {"SIGTERM", SIGTERM, true},
      {"Ctrl+C", SIGINT, true},
      {"the terminal hanging up", SIGHUP, false},
      {"Ctrl+\\", SIGQUIT, false},
  };
  const std::vector<PackedPixel> pixels = noise(100, 1000);
  const Bytes old(5000, 0x3C);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("old.png");
    writeFile(path, old);
    // Flushing every stream before fork keeps buffered output from being written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const rlimit noCore{0, 0};  // SIGQUIT's default action dumps a core
      setrlimit(RLIMIT_CORE, &noCore);
      Image image;
      image.setWidth(100);
      image.setHeight(1000);
      // Exit status 2 marks a failed open and 3 a signal that did not end the process; either
      // fails the status check below.
      if (image.open(path, "w") != 0) _exit(2);
      std::vector<PackedPixel> copy(pixels);
      // Half of the 1000 rows are written, so a partly written temporary file exists when the
      // signal comes.
      image.writeRows(copy, 500, false);
      raise(c.signal);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.policy)
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    else
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"old.png"});
  }
}

// SIGTERM from another thread at any moment of saves begun and given up over and over, the temporary file's
// creation included, ends the program and leaves nothing behind.
TEST(Image, ASignalAtAnyMomentOfASaveLeavesNoTemporaryFile) {
  // 200 runs, each delaying the signal by run*5 microseconds, from 0 to 995, so it lands at
  // different moments of the open and close loop.
  for (int run = 0; run < 200; ++run) {
    TempDir dir;
    const std::string path = dir.file("new.png");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      std::thread([delay = run * 5] {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(getpid(), SIGTERM);
      }).detach();
      // close with no rows written fails and leaves no file, so the folder should stay empty
      // whether or not the signal lands mid-save.
      for (;;) {
        Image image;
        image.setWidth(4);
        image.setHeight(4);
        image.open(path, "w");
        image.close();
      }
    }
    // A lost signal would leave the child saving for ever: it is given ten seconds.
    int status = 0;
    pid_t ended = 0;
    // Polls with WNOHANG every millisecond, at most 10000 times, so the parent never blocks on a
    // child that does not end.
    for (int waited = 0; ended == 0 && waited < 10000; ++waited) {
      ended = waitpid(child, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (ended == 0) {
      // The stuck child is killed and reaped before the test fails, so no process is left running.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "run " << run << ": the saving child did not end within ten seconds of its SIGTERM";
    }
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // An empty folder: neither new.png nor a temporary file survived.
    ASSERT_EQ(dir.names(), std::vector<std::string>{}) << "run " << run;
  }
}
#endif

#ifdef _WIN32
// A refused replacement gives the system's own reason, not the C runtime's EIO: here another program holds
// the old file, or the new one, open without letting it be replaced or moved.
TEST(Image, ARefusedReplacementGivesTheSystemsOwnReason) {
  struct Case {
    const char* name;
    // holdTheNewFile picks which file a second handle holds. error is the Windows code that
    // getError must carry in the system category.
    bool holdTheNewFile;
    DWORD error;
  };
  const Case cases[] = {
      {"the old file held", false, ERROR_ACCESS_DENIED},
      {"the new file held", true, ERROR_SHARING_VIOLATION},
  };
  const std::vector<PackedPixel> pixels = noise(20, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("held.png");
    const Bytes old(3000, 0x55);
    writeFile(path, old);
    Image image;
    image.setWidth(20);
    image.setHeight(20);
    ASSERT_EQ(image.open(path, "w"), 0);
    std::string held = path;
    // After the open, the only entry other than held.png is the file being written. With
    // holdTheNewFile that file is held; otherwise the old one is.
    for (const std::string& name : dir.names())
      if (c.holdTheNewFile && name != "held.png") held = dir.file(name);
    // The handle shares read and write but not delete, which keeps the held file from being
    // replaced, renamed or removed while it is open.
    const HANDLE holder = CreateFileW(filePath(held).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::vector<PackedPixel> copy(pixels);
    EXPECT_EQ(image.writeRows(copy, 20, false), 0);
    // The refusal shows at close, and the handle is released only afterwards, so the error comes
    // from the held file.
    EXPECT_EQ(image.close(), -1);
    CloseHandle(holder);
    const std::string reason = errorText(image.getError());
    EXPECT_EQ(image.getError(), std::error_code(static_cast<int>(c.error), std::system_category())) << reason;
    EXPECT_FALSE(reason.starts_with("Windows error")) << "the system's words: " << reason;
    EXPECT_EQ(readFile(path), old);
  }
}
#endif

TEST(ImageDeathTest, RowsReachingPastTheArrayStopTheProgram) {
  TempDir dir;
  // Five pixels where 3×2 needs six, so two rows reach one past the array. writeRows must stop the
  // program with a message containing "reach past".
  std::vector<PackedPixel> pixels(5);
  Image image;
  image.setWidth(3);
  image.setHeight(2);
  ASSERT_EQ(image.open(dir.file("short.png"), "w"), 0);
  EXPECT_DEATH(image.writeRows(pixels, 2, false), "reach past");
}

}  // namespace

namespace {

// The largest canvas the viewer offers, written and read back one row at a time.
TEST(Image, LargestCanvasRoundTripsRowByRow) {
  // A 16384-square canvas of 64-pixel squares. A square whose column and row block numbers add to
  // an odd sum is 0x00FF8000, otherwise 0x000080FF; for example, (64, 0) gives a sum of 1 and
  // 0x00FF8000.
  constexpr int side = 16384;
  const auto square = [](int x, int y) -> PackedPixel { return ((x / 64 + y / 64) & 1) ? 0x00FF8000 : 0x000080FF; };
  TempDir dir;
  const std::string path = dir.file("large.png");
  // One reusable row of 64 KiB instead of the whole picture, refilled before each write.
  std::vector<PackedPixel> row(side);
  {
    Image image;
    image.setWidth(side);
    image.setHeight(side);
    ASSERT_EQ(image.open(path, "w"), 0);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) row[x] = square(x, y);
      ASSERT_EQ(image.writeRows(row, 1, false), 0);
    }
    // The scope ends the writer before the reader opens the same path.
    ASSERT_EQ(image.close(), 0);
  }
  Image image;
  ASSERT_EQ(image.open(path, "r"), 0);
  ASSERT_EQ(image.getWidth(), side);
  ASSERT_EQ(image.getHeight(), side);
  for (int y = 0; y < side; ++y) {
    // Every row is read in order, but only rows 0, 4095, 8190, 12285, 16380 and the last, 16383,
    // are checked, at every 63rd column, with 0xFF alpha on top.
    const std::vector<std::uint32_t> words = image.readRows(1, true);
    if (y % 4095 != 0 && y != side - 1) continue;
    for (int x = 0; x < side; x += 63) ASSERT_EQ(words[x], 0xFF000000u | square(x, y)) << x << ", " << y;
  }
}

}  // namespace
