// Row-at-a-time readers and writer over libpng and libjpeg. Every routine
// catches the library's errors itself: a failure is a result, never an exit.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include <jpeglib.h>
#include <png.h>

class StagedFile;

struct PNG_HANDLE {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* fp = nullptr;
  unsigned char* rowBuf = nullptr;  // one row as libpng delivers or takes it
  int width = 0;
  int bpp = 0;  // bits per pixel of rowBuf
  const unsigned char* mem = nullptr;
  std::size_t memPos = 0;
  std::size_t memLength = 0;
  int fromFile = 0;
  int rowsLeft = 0;     // rows the stream still holds (reader) or expects (writer)
  bool failed = false;  // libpng reported an error; only the close may follow
  StagedFile* output = nullptr;  // the writer's file, put in place only when complete
  std::error_code error;         // the system's reason for the writer's first failure
};

// libjpeg's standard error manager, with a way back into the routine that called the library, and the
// progress hook through which a file with too many scans is refused.
struct JpegErrorManager {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  jpeg_progress_mgr progress;
};

struct JPG_HANDLE {
  jpeg_decompress_struct* cinfo = nullptr;
  JpegErrorManager* jerr = nullptr;
  std::FILE* fp = nullptr;
  JSAMPLE* rowBuf = nullptr;  // one output scanline
  bool failed = false;
};

// Reader rows are words 0xAABBGGRR (alpha 0xFF where the file has none);
// the writer takes 0x00RRGGBB and ignores the top byte.
// A failed open or close of the writer gives the system's reason in `error`, a failed row write in the handle's
// error; none when the reason is not the system's (a size libpng refuses, rows missing at the close). The writer's file
// takes the target's place only at a successful close; before that, and after any failure, an existing file of that
// name is as it was.
int pngProbe(const char* path, std::uint32_t* width, std::uint32_t* height, int* bpp, const unsigned char* memData,
             std::size_t memLength);
PNG_HANDLE* pngOpenRead(const char* path, const unsigned char* memData, std::size_t memLength);
int pngReadRow(std::uint32_t* row, PNG_HANDLE* handle);
int pngCloseRead(PNG_HANDLE* handle);
void pngReadFromMemory(png_structp png, png_bytep destination, std::size_t count);
PNG_HANDLE* pngOpenWrite(const char* path, std::uint32_t width, int height, std::error_code& error);
int pngWriteRow(const std::uint32_t* row, PNG_HANDLE* handle);
int pngCloseWrite(PNG_HANDLE* handle, std::error_code& error);

int jpegProbe(const char* path, int* width, int* height, int* bpp);
JPG_HANDLE* jpegOpenRead(const char* path);
int jpegReadRow(std::uint32_t* row, JPG_HANDLE* handle);
int jpegCloseRead(JPG_HANDLE* handle);
