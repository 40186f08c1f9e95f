// The JPEG row reader over libjpeg: colour, grey and CMYK as words, within a memory bound.
#include "RowCodecs.h"

#include <cstdio>
#include <new>

#include "FileAccess.h"

// Functions that arm the jump buffer keep only trivially destructible locals
// and read none of them after a jump.

namespace {

// A progressive file holds every coefficient of the image in memory and decodes each scan over all of
// it, so a small hostile header can ask for gigabytes and hours. The memory bound admits about 8192 x
// 8192 colour pixels with the usual subsampling (a sequential file needs only a few rows at any size);
// ordinary scan scripts have about ten
// scans, and a file needs no more than a few hundred unless it was made to cost time.
constexpr long maxLibraryMemory = 256L << 20;
constexpr int maxScans = 500;

// In place of the standard manager's exit: print the message as it would, then return to the caller.
[[noreturn]] void onJpegError(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Called between the steps of decoding; scans are counted as the input side reaches them.
void onJpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number <= maxScans) return;
  std::fprintf(stderr, "JPEG file has more than %d scans\n", maxScans);
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void installErrorManager(jpeg_decompress_struct* cinfo, JpegErrorManager* jerr) {
  cinfo->err = jpeg_std_error(&jerr->mgr);
  jerr->mgr.error_exit = onJpegError;
  jerr->progress.progress_monitor = onJpegProgress;
}

bool startDecompress(jpeg_decompress_struct* cinfo, JpegErrorManager* jerr, std::FILE* fp) {
  if (setjmp(jerr->jump)) return false;
  jpeg_create_decompress(cinfo);
  // Beyond this the memory manager would need a backing store, which the library refuses: an error.
  cinfo->mem->max_memory_to_use = maxLibraryMemory;
  cinfo->progress = &jerr->progress;
  jpeg_stdio_src(cinfo, fp);
  jpeg_read_header(cinfo, TRUE);
  jpeg_start_decompress(cinfo);
  return true;
}

bool readScanline(JPG_HANDLE* h) {
  if (setjmp(h->jerr->jump)) return false;
  JSAMPROW rows[1] = {h->rowBuf};
  jpeg_read_scanlines(h->cinfo, rows, 1);
  return true;
}

void clearRow(std::uint32_t* row, JDIMENSION width) {
  for (JDIMENSION i = 0; i < width; ++i) row[i] = 0;
}

void release(JPG_HANDLE* h) {
  if (h->cinfo) jpeg_destroy_decompress(h->cinfo);
  std::fclose(h->fp);
  delete[] h->rowBuf;
  delete h->jerr;
  delete h->cinfo;
  delete h;
}

}  // namespace

int jpegProbe(const char* path, int* width, int* height, int* bpp) {
  *width = 0;
  *height = 0;
  *bpp = 0;
  std::FILE* fp = openFile(path, "rb");
  if (!fp) return -1;
  jpeg_decompress_struct cinfo{};
  JpegErrorManager jerr{};
  installErrorManager(&cinfo, &jerr);
  const bool started = startDecompress(&cinfo, &jerr, fp);
  if (started) {
    *width = static_cast<int>(cinfo.output_width);
    *height = static_cast<int>(cinfo.output_height);
    *bpp = cinfo.output_components * 8;
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(fp);
  return started ? 0 : -1;
}

JPG_HANDLE* jpegOpenRead(const char* path) {
  auto* h = new (std::nothrow) JPG_HANDLE;
  if (!h) return nullptr;
  h->fp = openFile(path, "rb");
  if (!h->fp) {
    delete h;
    return nullptr;
  }
  h->cinfo = new (std::nothrow) jpeg_decompress_struct{};
  h->jerr = new (std::nothrow) JpegErrorManager{};
  if (!h->cinfo || !h->jerr) {
    release(h);
    return nullptr;
  }
  installErrorManager(h->cinfo, h->jerr);
  if (!startDecompress(h->cinfo, h->jerr, h->fp)) {
    release(h);
    return nullptr;
  }
  h->rowBuf = new (std::nothrow) JSAMPLE[std::size_t(h->cinfo->output_components) * h->cinfo->output_width];
  if (!h->rowBuf) {
    release(h);
    return nullptr;
  }
  return h;
}

int jpegReadRow(std::uint32_t* row, JPG_HANDLE* h) {
  jpeg_decompress_struct* cinfo = h->cinfo;
  if (h->failed) {
    clearRow(row, cinfo->output_width);
    return -1;
  }
  if (cinfo->output_scanline >= cinfo->output_height) {
    clearRow(row, cinfo->output_width);
    return 0;
  }
  if (!readScanline(h)) {
    h->failed = true;
    clearRow(row, cinfo->output_width);
    return -1;
  }
  const int components = cinfo->output_components;
  const JSAMPLE* p = h->rowBuf;
  for (JDIMENSION i = 0; i < cinfo->output_width; ++i, p += components) {
    // A grey scanline has one byte a pixel; colour and CMYK give their first three channels.
    const std::uint32_t r = p[0];
    const std::uint32_t g = components >= 3 ? p[1] : p[0];
    const std::uint32_t b = components >= 3 ? p[2] : p[0];
    row[i] = 0xFF000000u | b << 16 | g << 8 | r;
  }
  return 0;
}

int jpegCloseRead(JPG_HANDLE* h) {
  release(h);
  return 0;
}
