// The image file class: PNG and JPEG rows in, PNG rows out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "PackedPixel.h"

struct PNG_HANDLE;
struct JPG_HANDLE;

// Reads PNG (file or memory) and JPEG files row by row into words 0xAABBGGRR,
// and writes PackedPixel rows as a PNG file; the format follows the name's end.
class Image {
 public:
  enum FileOPstat { CLOSED = 0, JPG_READ = 1, PNG_READ = 2, PNG_MEMORY_READ = 3, PNG_WRITE = 5 };

  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image();

  virtual int getWidth();
  virtual int getHeight();
  virtual int getDepth();
  virtual int setWidth(int w);
  virtual int setHeight(int h);
  virtual int setDepth(int d);
  // Mode "r" reads; any other mode writes.
  virtual int open(const std::string& path, const std::string& mode);
  // The data is read in place and must outlive the close.
  virtual int openMemory(std::span<const std::uint8_t> data, const std::string& format, const std::string& mode);
  virtual std::vector<std::uint32_t> readRows(int count, bool swapRB);
  // With swapRB the whole array has red and blue exchanged in place, even when the call fails.
  // -1 when a row could not be written; every later row fails too.
  virtual int writeRows(std::span<PackedPixel> pixels, int rows, bool swapRB);
  // 0; -1 when a file open for writing is not complete. An existing file of the name written to is
  // replaced only by a complete one and is otherwise left as it was.
  virtual int close();

  int getRowCount() const { return rowCount; }
  FileOPstat getState() const { return state; }
  // The system's reason for the first failure of writing since the last open (a file that cannot be created,
  // a full disk); none when there was none or its reason was not the system's.
  std::error_code getError() const { return error; }

 private:
  int openJpegReader(const std::string& path);
  int openPngReader(const std::string& path);
  int openPngWriter(const std::string& path);
  int opened(FileOPstat reader, int w, int h, int d);
  // Keeps the reason a codec routine gave, when it is the first; -1.
  int noteFailure(const std::error_code& reason);

  int width = 0;
  int height = 0;
  int depth = 0;
  int rowCount = 0;
  JPG_HANDLE* jpgHandle = nullptr;
  PNG_HANDLE* pngHandle = nullptr;
  FileOPstat state = CLOSED;
  std::error_code error;
};
