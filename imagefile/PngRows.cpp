// The PNG row reader (file or memory) and writer over libpng.
#include "RowCodecs.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "FileAccess.h"
#include "StagedFile.h"

// Functions that arm libpng's jump buffer keep only trivially destructible
// locals and read none of them after a jump.

namespace {

constexpr unsigned char pngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// A failure is reported by the routine's result, so libpng's error text is not printed.
[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Rows that png_read_rows hands out before the image data ends: without
// interlace handling an interlaced file yields every non-empty pass row.
int streamRows(png_uint_32 width, png_uint_32 height, int interlace) {
  if (interlace == PNG_INTERLACE_NONE) return static_cast<int>(height);
  int rows = 0;
  for (int pass = 0; pass < 7; ++pass)
    if (PNG_PASS_COLS(width, pass) != 0) rows += static_cast<int>(PNG_PASS_ROWS(height, pass));
  return rows;
}

// Sizes that a header or an ancillary chunk may ask libpng to allocate. A row costs at most the width
// limit times eight bytes; the images that libpng's own limits admit stay readable.
constexpr png_uint_32 maxSide = 1000000;
constexpr png_alloc_size_t maxChunkBytes = 8u << 20;
constexpr png_uint_32 maxCachedChunks = 128;

// The reader takes nothing from a file beyond its pixels, the palette, tRNS and sBIT. libpng's text
// handlers size their buffer by the length a chunk declares, unchecked, so every other ancillary chunk
// is skipped unread; the limits bound what remains.
void limitReading(png_structp png) {
  png_set_user_limits(png, maxSide, maxSide);
  png_set_chunk_malloc_max(png, maxChunkBytes);
  png_set_chunk_cache_max(png, maxCachedChunks);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  static constexpr png_byte kept[] = "sBIT";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kept, 1);
}

void attachSource(PNG_HANDLE* source, std::FILE* fp) {
  limitReading(source->png);
  if (fp)
    png_init_io(source->png, fp);
  else
    png_set_read_fn(source->png, source, pngReadFromMemory);
}

int probeHeader(PNG_HANDLE* source, std::uint32_t* width, std::uint32_t* height, int* bpp) {
  if (setjmp(png_jmpbuf(source->png))) return -1;
  attachSource(source, source->fp);
  png_read_info(source->png, source->info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(source->png, source->info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  *width = w;
  *height = h;
  *bpp = ((colour & PNG_COLOR_MASK_COLOR) ? 3 * depth : 0) + ((colour & PNG_COLOR_MASK_ALPHA) ? 8 : 0);
  return 0;
}

bool startReading(PNG_HANDLE* h) {
  if (setjmp(png_jmpbuf(h->png))) return false;
  attachSource(h, h->fp);
  png_read_info(h->png, h->info);
  png_uint_32 w = 0, rows = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(h->png, h->info, &w, &rows, &depth, &colour, &interlace, nullptr, nullptr);
  if (depth < 8) {
    png_set_packing(h->png);
    png_set_expand(h->png);
    if (png_get_valid(h->png, h->info, PNG_INFO_sBIT)) {
      png_color_8p significant = nullptr;
      png_get_sBIT(h->png, h->info, &significant);
      png_set_shift(h->png, significant);
    }
  }
  if (depth == 16) png_set_strip_16(h->png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(h->png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(h->png);
  // Expansion turns a tRNS chunk of a palette or low-depth grey image into
  // an alpha channel; the row size is taken from libpng so it always fits.
  png_read_update_info(h->png, h->info);
  const int channels = png_get_channels(h->png, h->info);
  if (channels != 3 && channels != 4) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * channels;
  if (png_get_rowbytes(h->png, h->info) != rowBytes) return false;
  h->rowBuf = new (std::nothrow) unsigned char[rowBytes];
  if (!h->rowBuf) return false;
  h->bpp = channels * 8;
  h->width = static_cast<int>(w);
  h->rowsLeft = streamRows(w, rows, interlace);
  return true;
}

void freeHandle(PNG_HANDLE* h) {
  delete[] h->rowBuf;
  delete h;
}

void releaseReader(PNG_HANDLE* h) {
  png_destroy_read_struct(&h->png, &h->info, nullptr);
  if (h->fromFile) std::fclose(h->fp);
  freeHandle(h);
}

// Frees everything the writer owns; its file takes the target's place only when `complete`. Returns 0, or -1
// with the first failure's reason in `error` (none when that was not the system's).
int releaseWriter(PNG_HANDLE* h, bool complete, std::error_code& error) {
  png_destroy_write_struct(&h->png, &h->info);
  const bool placed = h->output->finish(complete);
  error = h->error ? h->error : h->output->error();
  delete h->output;
  freeHandle(h);
  return placed ? 0 : -1;
}

// Notes the system's reason for a failure of the writer, if it was the system's: the C library's, in errno.
void noteFailure(PNG_HANDLE* h) {
  if (!h->error && errno != 0) h->error.assign(errno, std::generic_category());
}

bool readOneRow(PNG_HANDLE* h) {
  if (setjmp(png_jmpbuf(h->png))) return false;
  png_bytep rows[1] = {h->rowBuf};
  png_read_rows(h->png, rows, nullptr, 1);
  return true;
}

bool finishReading(PNG_HANDLE* h) {
  if (setjmp(png_jmpbuf(h->png))) return false;
  png_read_end(h->png, h->info);
  return true;
}

bool startWriting(PNG_HANDLE* h, std::uint32_t width, int height) {
  errno = 0;
  if (setjmp(png_jmpbuf(h->png))) return false;
  png_init_io(h->png, h->fp);
  png_set_sig_bytes(h->png, 8);
  png_set_compression_level(h->png, 9);
  // libpng rejects sizes outside 1 to 1,000,000 here, before the row buffer is sized.
  png_set_IHDR(h->png, h->info, width, static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(h->png, h->info, PNG_sRGB_INTENT_SATURATION);
  h->rowBuf = new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * 3];
  if (!h->rowBuf) {
    errno = ENOMEM;
    return false;
  }
  h->bpp = 24;
  h->width = static_cast<int>(width);
  h->rowsLeft = height;
  for (unsigned char byte : pngSignature)
    if (std::fputc(byte, h->fp) == EOF) return false;
  png_write_info(h->png, h->info);
  return true;
}

bool writeOneRow(PNG_HANDLE* h) {
  errno = 0;
  if (setjmp(png_jmpbuf(h->png))) return false;
  png_bytep rows[1] = {h->rowBuf};
  png_write_rows(h->png, rows, 1);
  return true;
}

bool finishWriting(PNG_HANDLE* h) {
  errno = 0;
  if (setjmp(png_jmpbuf(h->png))) return false;
  png_write_end(h->png, h->info);
  return true;
}

}  // namespace

void pngReadFromMemory(png_structp png, png_bytep destination, std::size_t count) {
  auto* source = static_cast<PNG_HANDLE*>(png_get_io_ptr(png));
  if (count > source->memLength - source->memPos) png_error(png, "Read Error");
  std::memcpy(destination, source->mem + source->memPos, count);
  source->memPos += count;
}

int pngProbe(const char* path, std::uint32_t* width, std::uint32_t* height, int* bpp, const unsigned char* memData,
             std::size_t memLength) {
  *width = 0;
  *height = 0;
  *bpp = 0;
  PNG_HANDLE source;
  if (path) {
    source.fp = openFile(path, "rb");
    if (!source.fp) return -1;
  } else if (!memData) {
    return -1;
  }
  source.mem = memData;
  source.memLength = memLength;
  source.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  if (source.png) source.info = png_create_info_struct(source.png);
  const int result = source.info ? probeHeader(&source, width, height, bpp) : -1;
  png_destroy_read_struct(&source.png, &source.info, nullptr);
  if (source.fp) std::fclose(source.fp);
  return result;
}

PNG_HANDLE* pngOpenRead(const char* path, const unsigned char* memData, std::size_t memLength) {
  if (!path && !memData) return nullptr;
  auto* h = new (std::nothrow) PNG_HANDLE;
  if (!h) return nullptr;
  if (path) {
    h->fp = openFile(path, "rb");
    if (!h->fp) {
      delete h;
      return nullptr;
    }
    h->fromFile = 1;
  } else {
    h->mem = memData;
    h->memLength = memLength;
  }
  h->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  if (h->png) h->info = png_create_info_struct(h->png);
  if (!h->info || !startReading(h)) {
    releaseReader(h);
    return nullptr;
  }
  return h;
}

int pngReadRow(std::uint32_t* row, PNG_HANDLE* h) {
  if (h->failed || h->rowsLeft <= 0) return -1;
  if (!readOneRow(h)) {
    h->failed = true;
    return -1;
  }
  --h->rowsLeft;
  const unsigned char* p = h->rowBuf;
  if (h->bpp == 24) {
    for (int i = 0; i < h->width; ++i, p += 3)
      row[i] = 0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  } else {
    for (int i = 0; i < h->width; ++i, p += 4)
      row[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  }
  return 0;
}

int pngCloseRead(PNG_HANDLE* h) {
  // After an error libpng's structures may only be destroyed.
  if (!h->failed) finishReading(h);
  releaseReader(h);
  return 0;
}

PNG_HANDLE* pngOpenWrite(const char* path, std::uint32_t width, int height, std::error_code& error) {
  auto* output = new (std::nothrow) StagedFile(path);
  auto* h = output ? new (std::nothrow) PNG_HANDLE : nullptr;
  if (!h) {
    delete output;
    error = std::make_error_code(std::errc::not_enough_memory);
    return nullptr;
  }
  h->output = output;
  h->fp = output->open();
  if (!h->fp) {
    releaseWriter(h, false, error);
    return nullptr;
  }
  h->fromFile = 1;
  errno = ENOMEM;
  h->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  if (h->png) h->info = png_create_info_struct(h->png);
  if (!h->info || !startWriting(h, width, height)) {
    noteFailure(h);
    releaseWriter(h, false, error);
    return nullptr;
  }
  return h;
}

int pngWriteRow(const std::uint32_t* row, PNG_HANDLE* h) {
  if (h->bpp != 24) return 0;
  // Rows beyond the height would reach libpng after its image data is finished.
  if (h->failed || h->rowsLeft <= 0) return -1;
  unsigned char* p = h->rowBuf;
  for (int i = 0; i < h->width; ++i, p += 3) {
    p[0] = static_cast<unsigned char>(row[i] >> 16);
    p[1] = static_cast<unsigned char>(row[i] >> 8);
    p[2] = static_cast<unsigned char>(row[i]);
  }
  if (!writeOneRow(h)) {
    noteFailure(h);
    h->failed = true;
    return -1;
  }
  --h->rowsLeft;
  return 0;
}

int pngCloseWrite(PNG_HANDLE* h, std::error_code& error) {
  // A stream with rows missing is no picture: it is given up like a failed one.
  const bool finished = !h->failed && h->rowsLeft == 0 && finishWriting(h);
  if (!finished && !h->failed && h->rowsLeft == 0) noteFailure(h);
  return releaseWriter(h, finished, error);
}
