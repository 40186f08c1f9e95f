// Self-made image files for the tests, written with libpng's and libjpeg's own encoders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <png.h>

using Bytes = std::vector<std::uint8_t>;

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  // UTF-8 throughout: on Windows a path's string() would be in the local code page.
  std::string file(const std::string& name) const;
  // The names the directory holds, sorted: to see that nothing was left beside a file.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path dir;
};

// The C library's error number as an error, none for 0.
inline std::error_code errorOf(int number) {
  return number != 0 ? std::error_code(number, std::generic_category()) : std::error_code();
}

Bytes readFile(const std::string& path);
// Open descriptors of this process, to see that a failed call closed its file.
std::size_t openFiles();
void writeFile(const std::string& path, const Bytes& bytes);
// Runs `body` in a child process that may write files of at most `bytes` and is not stopped for it
// (writes beyond fail with EFBIG); the child's exit status, which is body's result. Only where
// posixFiles holds, as do /dev/full and links made by any user.
int inChildWithFileSizeLimit(std::size_t bytes, const std::function<int()>& body);
// Runs `body` in a child process in which every change of a file's mode fails with EPERM, as it does for
// a user who does not own the file, root included; the child's exit status as above. Only where posixFiles holds.
int inChildRefusingModeChanges(const std::function<int()>& body);
// The same, with fdopen failing with ENOMEM, as when the C library cannot allocate a stream: it asks the
// descriptor's flags, and that call fails.
int inChildRefusingStreamsOverDescriptors(const std::function<int()>& body);
#ifdef _WIN32
inline constexpr bool posixFiles = false;
#else
inline constexpr bool posixFiles = true;
#endif

struct PngPicture {
  int width = 1;
  int height = 1;
  int colourType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint16_t> samples;  // row-major, each pixel's channels in file order; palette indices
  std::vector<png_color> palette;
  std::vector<std::uint8_t> paletteAlpha;    // tRNS of a palette image
  std::optional<std::uint16_t> transparent;  // tRNS grey value of a grey image
};
// Samples a pixel of a PNG colour type (a palette index counts as one).
int channelsOf(int colourType);
Bytes encodePng(const PngPicture& picture);

// Samples row-major with 1 (grey), 3 (RGB) or 4 (CMYK) channels a pixel.
Bytes encodeJpeg(int width, int height, int components, const Bytes& samples);
// Every pixel with the same channel values.
Bytes encodeJpeg(int width, int height, const Bytes& pixel);
// A JPEG stream holding only tables, no image.
Bytes encodeJpegTablesOnly();
// Progressive, with libjpeg's standard scan script; with `manyScans`, a valid script of 507 scans
// (one coefficient a scan, each refined bit by bit) for a one-component picture.
Bytes encodeProgressiveJpeg(int width, int height, int components, const Bytes& samples, bool manyScans = false);
// The same stream with the frame header declaring another size.
Bytes withDeclaredJpegSize(Bytes jpeg, int width, int height);
// 349 bytes of a progressive colour file that declares 2816 x 64784 pixels.
Bytes hostileProgressiveJpeg();

// The PNG cut after its header (or after its image data) by an ancillary chunk of the given type that
// declares about 1 GiB and holds a hundred bytes.
Bytes pngWithHugeChunk(const Bytes& png, const char* type, bool afterImageData);

// Decodes a PNG with libpng into 8-bit R, G, B samples.
struct RgbPicture {
  int width = 0;
  int height = 0;
  Bytes rgb;
};
RgbPicture decodePng(const Bytes& png);
