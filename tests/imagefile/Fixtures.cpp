// The self-made image files of the tests, and a temporary folder per test.
#include "Fixtures.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#else
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#endif

#include "FileAccess.h"

namespace {
// Going through u8string gives UTF-8 bytes for non-ASCII path parts, whatever the platform's
// native path encoding.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

// The folder name joins the current test's name, or "fixture" outside a test, with the process id.
// A leftover folder of that name is removed first, so each test starts empty.
TempDir::TempDir() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name =
      std::string("quorvex-") + (test ? test->name() : "fixture") + "-" + std::to_string(::getpid());
  dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

// Paths are built as UTF-8 strings joined with "/".
std::string TempDir::file(const std::string& name) const { return utf8(dir) + "/" + name; }

// The error_code overload keeps filesystem errors from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// Sorting makes the result independent of the directory's iteration order.
std::vector<std::string> TempDir::names() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) found.push_back(utf8(entry.path().filename()));
  std::sort(found.begin(), found.end());
  return found;
}

#ifdef _WIN32
// On Windows these helpers never run body and return -1, the same value inChild gives when fork or
// wait fails.
int inChildWithFileSizeLimit(std::size_t, const std::function<int()>&) { return -1; }
int inChildRefusingModeChanges(const std::function<int()>&) { return -1; }
int inChildRefusingStreamsOverDescriptors(const std::function<int()>&) { return -1; }
#else
namespace {

// The child's exit status: `prepare`'s, or when it gives 0, body's.
int inChild(const std::function<int()>& prepare, const std::function<int()>& body) {
  // Flushing every stdio stream first keeps buffered output from being written twice, once by each
  // process.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // In the child, a nonzero prepare result becomes the exit status without running body. _exit
    // skips the parent's copied atexit handlers and static destructors.
    const int prepared = prepare();
    ::_exit(prepared == 0 ? body() : prepared);
  }
  int status = 0;
  // Returns -1 on a failed fork or waitpid, or when the child ended other than by exiting, such as
  // from a signal. Otherwise it returns the 0–255 exit status.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

// Sets both the soft and the hard RLIMIT_FSIZE to bytes. Exit status 99 marks a limit that could
// not be set.
int inChildWithFileSizeLimit(std::size_t bytes, const std::function<int()>& body) {
  const auto limitFileSize = [bytes] {
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : 99;
  };
  return inChild(limitFileSize, body);
}

// The child's exit status with `body` run under a system call filter: each of `calls` answers `error`, every
// other call runs.
int inChildRefusing(const std::vector<long>& calls, int error, const std::function<int()>& body) {
  // The program loads the syscall number. Each call then adds a JEQ that falls through to its RET
  // ERRNO on a match and skips it otherwise. Two calls give 1 + 2·2 + 1 = 6 instructions.
  const auto refuse = [&] {
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (long call : calls) {
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
      filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // An unprivileged process may install a seccomp filter only after PR_SET_NO_NEW_PRIVS. Exit
    // status 98 marks a filter that was not installed.
    const bool filtered =
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
    return filtered ? 0 : 98;
  };
  return inChild(refuse, body);
}

// chmod and fchmodat2 are not defined for every architecture or kernel header, hence the
// conditional additions. Each listed call fails with EPERM.
int inChildRefusingModeChanges(const std::function<int()>& body) {
  std::vector<long> calls = {SYS_fchmod, SYS_fchmodat};
#ifdef SYS_chmod
  calls.push_back(SYS_chmod);
#endif
#ifdef SYS_fchmodat2
  calls.push_back(SYS_fchmodat2);
#endif
  return inChildRefusing(calls, EPERM, body);
}

// Every fcntl call in the child fails with ENOMEM.
int inChildRefusingStreamsOverDescriptors(const std::function<int()>& body) {
  return inChildRefusing({SYS_fcntl}, ENOMEM, body);
}
#endif

// Reads the whole file. A file that cannot be opened yields empty Bytes, since the stream delivers
// no characters.
Bytes readFile(const std::string& path) {
  std::ifstream in(filePath(path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::size_t openFiles() {
#ifdef _WIN32
  // The C runtime's descriptors, the ones its file calls open.
  std::size_t open = 0;
  // Probes the first 2048 C runtime descriptors and counts those backed by a system handle.
  for (int descriptor = 0; descriptor < 2048; ++descriptor) open += _get_osfhandle(descriptor) != -1;
  return open;
#else
  // Counts the entries of /proc/self/fd, including the descriptor the directory iterator holds
  // open while counting.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
#endif
}

// Truncates any existing file, so the result holds exactly bytes.
void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(filePath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// libpng's write callback appends each block to the Bytes passed to png_set_write_fn as the I/O
// pointer.
void appendToBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng's error handler must not return, so it throws instead of relying on setjmp.
[[noreturn]] void failFixture(png_structp, png_const_charp message) {
  throw std::runtime_error(std::string("fixture libpng error: ") + message);
}

}  // namespace

// Samples per pixel. Palette and grey colour types fall to the default of 1.
int channelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    default:
      return 1;
  }
}

// The fixture encoder throws from libpng's error callback; it runs only on valid pictures.
Bytes encodePng(const PngPicture& p) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failFixture, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendToBytes, nullptr);
  png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colourType,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette alpha values are written as the tRNS chunk of a palette image.
  if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
  if (!p.paletteAlpha.empty())
    png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()), nullptr);
  // For grey images, tRNS holds the one grey level that counts as transparent.
  if (p.transparent) {
    png_color_16 grey{};
    grey.gray = *p.transparent;
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
  // Samples are given one per byte even for bit depths below 8, and libpng packs them.
  if (p.bitDepth < 8) png_set_packing(png);  // one byte a sample in, packed by libpng

  const int channels = channelsOf(p.colourType);
  // 16-bit samples take two bytes each and others one, so a row is width × channels × sampleBytes
  // bytes.
  const int sampleBytes = p.bitDepth == 16 ? 2 : 1;
  const std::size_t rowLength = std::size_t(p.width) * channels;
  std::vector<Bytes> rows(p.height, Bytes(rowLength * sampleBytes));
  for (int y = 0; y < p.height; ++y)
    for (std::size_t i = 0; i < rowLength; ++i) {
      // at() throws when samples holds fewer than width × height × channels values.
      const std::uint16_t sample = p.samples.at(y * rowLength + i);
      // PNG stores 16-bit samples high byte first, so 0x1234 becomes 0x12, 0x34.
      if (sampleBytes == 2) {
        rows[y][2 * i] = static_cast<std::uint8_t>(sample >> 8);
        rows[y][2 * i + 1] = static_cast<std::uint8_t>(sample);
      } else {
        rows[y][i] = static_cast<std::uint8_t>(sample);
      }
    }
  std::vector<png_bytep> pointers;
  for (Bytes& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

// Owns a libjpeg compressor writing to memory. jpeg_mem_dest updates buffer and size, and the
// destructor releases both.
struct JpegWriter {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;

  JpegWriter(int width, int height, int components) {
    // With the standard error manager, a libjpeg error ends the process instead of returning.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    // 1 component means greyscale, 3 means RGB, and any other count is treated as CMYK.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    // Quality 100 with TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, 100, TRUE);
  }
  ~JpegWriter() {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
  }
  Bytes bytes() const { return Bytes(buffer, buffer + size); }
  // Feeds one scanline at a time from samples, which must hold width × height × components bytes.
  Bytes compress(const Bytes& samples) {
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t rowLength = std::size_t(cinfo.image_width) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW rows[1] = {const_cast<JSAMPLE*>(samples.data() + cinfo.next_scanline * rowLength)};
      jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return bytes();
  }
};

}  // namespace

Bytes encodeJpeg(int width, int height, int components, const Bytes& samples) {
  JpegWriter writer(width, height, components);
  return writer.compress(samples);
}

Bytes encodeJpeg(int width, int height, const Bytes& pixel) {
  Bytes samples;
  // Repeats one pixel over the picture. Its byte count sets the components, so 3 bytes give RGB.
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), pixel.begin(), pixel.end());
  return encodeJpeg(width, height, static_cast<int>(pixel.size()), samples);
}

Bytes encodeJpegTablesOnly() {
  JpegWriter writer(8, 8, 3);
  // Writes only the quantisation and Huffman tables, with no image data.
  jpeg_write_tables(&writer.cinfo);
  return writer.bytes();
}

Bytes encodeProgressiveJpeg(int width, int height, int components, const Bytes& samples, bool manyScans) {
  JpegWriter writer(width, height, components);
  std::vector<jpeg_scan_info> script;
  // The script is one DC scan, then for each coefficient k from 1 to 46 a first AC scan at Al 10
  // followed by ten refinement scans, giving 1 + 46 × 11 = 507 scans.
  if (manyScans) {
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 46; ++k) {
      script.push_back({1, {0}, k, k, 0, 10});
      for (int bit = 10; bit > 0; --bit) script.push_back({1, {0}, k, k, bit, bit - 1});
    }
    // libjpeg reads scan_info through the pointer, so script has to live until compress returns,
    // which it does as a local here.
    writer.cinfo.scan_info = script.data();
    writer.cinfo.num_scans = static_cast<int>(script.size());
  } else {
    jpeg_simple_progression(&writer.cinfo);
  }
  return writer.compress(samples);
}

Bytes withDeclaredJpegSize(Bytes jpeg, int width, int height) {
  // Starting at 2 skips the SOI marker. After an FF C0–C2 marker come a 2-byte length and a 1-byte
  // precision, so the height is at i+5 and i+6 and the width at i+7 and i+8, both big-endian.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {  // baseline, extended, progressive
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  // Without a matching marker the bytes come back unchanged.
  return jpeg;
}

Bytes hostileProgressiveJpeg() {
  // A 16x16 progressive encoding is relabelled to declare 2816 × 64784 pixels and then cut to its
  // first 349 bytes.
  Bytes jpeg = withDeclaredJpegSize(encodeProgressiveJpeg(16, 16, 3, Bytes(16 * 16 * 3, 128)), 2816, 64784);
  jpeg.resize(349);
  return jpeg;
}

Bytes pngWithHugeChunk(const Bytes& png, const char* type, bool afterImageData) {
  // The chunks after the signature: IHDR ends at 33; IEND is the last 12 bytes.
  const std::size_t cut = afterImageData ? png.size() - 12 : 33;
  Bytes out(png.begin(), png.begin() + cut);
  // The new chunk declares 1 << 30 bytes, written big-endian, but is followed only by "Comment", a
  // NUL and 92 'x', 100 bytes in all, with no CRC or IEND after them.
  const std::uint32_t declared = 1u << 30;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(declared >> shift));
  out.insert(out.end(), type, type + 4);
  const std::string text = "Comment";
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  out.insert(out.end(), 92, 'x');
  return out;
}

RgbPicture decodePng(const Bytes& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // libpng's simplified API reads the header first. The message it leaves in image is passed on in
  // the exception.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
    throw std::runtime_error(std::string("decodePng: ") + image.message);
  // Asking for PNG_FORMAT_RGB converts any input to 8-bit RGB. PNG_IMAGE_SIZE then gives width ×
  // height × 3 bytes.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), Bytes(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 means rows packed one after another in the buffer.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("decodePng: ") + image.message);
  return picture;
}
