// Image: opening a PNG or JPEG by its name, rows read or written through the row codecs.
#include "Image.h"

#include <cstdio>

#include "ProgrammingError.h"
#include "RowCodecs.h"

namespace {

// Only A to Z are changed, whatever the locale, so the bytes of a UTF-8 name pass through
// unchanged.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The pattern ".ext$" without regard to case: any one character, then the three letters at the end.
bool matchesEnding(const std::string& path, const char* ext) {
  // A name needs at least four characters. For example, in "a.PNG" start is 2, and "PNG" is
  // compared letter by letter with "png" after lowering.
  if (path.size() < 4) return false;
  const std::size_t start = path.size() - 3;
  for (std::size_t i = 0; i < 3; ++i)
    if (asciiLower(path[start + i]) != ext[i]) return false;
  return true;
}

// Bytes 1 and 3 stay put and bytes 0 and 2 change places: 0x11223344 becomes 0x11003300 |
// 0x00440000 | 0x22 = 0x11443322.
std::uint32_t swapRedBlue(std::uint32_t word) {
  return (word & 0xFF00FF00u) | (word & 0xFFu) << 16 | (word >> 16 & 0xFFu);
}

}  // namespace

// The result of close is lost here, so a caller that must know whether a write completed calls
// close itself first.
Image::~Image() { close(); }

int Image::getWidth() { return width; }
int Image::getHeight() { return height; }
int Image::getDepth() { return depth; }

// Only a write open reads width and height set here, and it needs both above 0; a read open
// overwrites them.
int Image::setWidth(int w) {
  width = w;
  return 0;
}

int Image::setHeight(int h) {
  height = h;
  return 0;
}

int Image::setDepth(int d) {
  depth = d;
  return 0;
}

int Image::open(const std::string& path, const std::string& mode) {
  const bool reading = mode == "r";
  if (state != CLOSED) {
    // A write open reuses the size given for it even when something else was still open.
    const int keptWidth = width, keptHeight = height;
    close();
    if (!reading) {
      width = keptWidth;
      height = keptHeight;
    }
  }
  // Cleared after the close above, so getError reports only failures since this open, and a
  // failure noted by that close is dropped.
  error.clear();
  if (matchesEnding(path, "jpg")) return reading ? openJpegReader(path) : 0;
  if (matchesEnding(path, "png")) return reading ? openPngReader(path) : openPngWriter(path);
  std::printf("unmatch ext(png or jpg) (%s)\n", path.c_str());
  return -1;
}

int Image::openJpegReader(const std::string& path) {
  int w = 0, h = 0, d = 0;
  if (jpegProbe(path.c_str(), &w, &h, &d) != 0) return -1;
  JPG_HANDLE* handle = jpegOpenRead(path.c_str());
  if (!handle) return -1;
  // The rows are sized by the probe; a file replaced in between must not outgrow them.
  if (handle->cinfo->output_width != static_cast<JDIMENSION>(w)) {
    jpegCloseRead(handle);
    return -1;
  }
  jpgHandle = handle;
  return opened(JPG_READ, w, h, d);
}

int Image::openPngReader(const std::string& path) {
  std::uint32_t w = 0, h = 0;
  int d = 0;
  if (pngProbe(path.c_str(), &w, &h, &d, nullptr, 0) != 0) return -1;
  PNG_HANDLE* handle = pngOpenRead(path.c_str(), nullptr, 0);
  if (!handle) return -1;
  if (handle->width != static_cast<int>(w)) {
    pngCloseRead(handle);
    return -1;
  }
  pngHandle = handle;
  return opened(PNG_READ, static_cast<int>(w), static_cast<int>(h), d);
}

// Only the first reason is kept; an empty reason leaves `error` empty, so a later failure can
// still fill it.
int Image::noteFailure(const std::error_code& reason) {
  if (!error) error = reason;
  return -1;
}

int Image::opened(FileOPstat reader, int w, int h, int d) {
  state = reader;
  width = w;
  height = h;
  depth = d;
  rowCount = 0;
  return 0;
}

// The width and height come from the setters or are kept by open. With none set, -1 is returned
// with no reason recorded.
int Image::openPngWriter(const std::string& path) {
  if (width <= 0 || height <= 0) return -1;
  std::error_code reason;
  pngHandle = pngOpenWrite(path.c_str(), static_cast<std::uint32_t>(width), height, reason);
  if (!pngHandle) return noteFailure(reason);
  state = PNG_WRITE;
  rowCount = 0;
  return 0;
}

// Unlike the file readers, no width check follows the probe, because both calls read the same
// bytes.
int Image::openMemory(std::span<const std::uint8_t> data, const std::string& format, const std::string& mode) {
  if (state != CLOSED) close();
  if (mode != "r" || format != "png") return -1;
  std::uint32_t w = 0, h = 0;
  int d = 0;
  if (pngProbe(nullptr, &w, &h, &d, data.data(), data.size()) != 0) return -1;
  pngHandle = pngOpenRead(nullptr, data.data(), data.size());
  if (!pngHandle) return -1;
  return opened(PNG_MEMORY_READ, static_cast<int>(w), static_cast<int>(h), d);
}

// Every row is allocated before reading, so row i starts at width * i: with width 100 and count 3,
// 300 zeroed words. rowCount counts every row asked for, including failed ones.
std::vector<std::uint32_t> Image::readRows(int count, bool swapRB) {
  std::vector<std::uint32_t> words;
  if (count <= 0 || (state != JPG_READ && state != PNG_READ && state != PNG_MEMORY_READ)) return words;
  words.assign(static_cast<std::size_t>(count) * width, 0);
  for (int i = 0; i < count; ++i) {
    std::uint32_t* row = words.data() + static_cast<std::size_t>(width) * i;
    // A failed row stays 0; the next rows of a failed reader fail too.
    if (state == JPG_READ)
      jpegReadRow(row, jpgHandle);
    else
      pngReadRow(row, pngHandle);
    ++rowCount;
  }
  if (swapRB)
    for (std::uint32_t& word : words) word = swapRedBlue(word);
  return words;
}

// The swap comes before the state check, as the header promises.
int Image::writeRows(std::span<PackedPixel> pixels, int rows, bool swapRB) {
  if (swapRB)
    for (PackedPixel& word : pixels) word = swapRedBlue(word);
  if (state != PNG_WRITE) return -1;
  if (rows <= 0) return 0;
  // For example, with width 640, two rows need 1280 words of `pixels`.
  if (static_cast<std::size_t>(rows) * width > pixels.size()) {
    programmingError("Image::writeRows: %d rows of %d pixels reach past an array of %zu", rows, width, pixels.size());
  }
  int result = 0;
  // A failed row does not stop the loop; result stays -1 for the call.
  for (int i = 0; i < rows; ++i) {
    if (pngWriteRow(pixels.data() + static_cast<std::size_t>(width) * i, pngHandle) != 0)
      result = noteFailure(pngHandle->error);
    ++rowCount;
  }
  return result;
}

// After any close, all sizes are 0, so the next write open needs them set again unless open keeps
// them itself. `error` is not cleared, so getError still tells why a write close failed.
int Image::close() {
  int result = 0;
  switch (state) {
    case JPG_READ:
      jpegCloseRead(jpgHandle);
      jpgHandle = nullptr;
      break;
    case PNG_READ:
    case PNG_MEMORY_READ:
      pngCloseRead(pngHandle);
      pngHandle = nullptr;
      break;
    case PNG_WRITE: {
      std::error_code reason;
      if (pngCloseWrite(pngHandle, reason) != 0) result = noteFailure(reason);
      pngHandle = nullptr;
      break;
    }
    case CLOSED:
      break;
  }
  state = CLOSED;
  width = 0;
  height = 0;
  depth = 0;
  rowCount = 0;
  return result;
}
