// Opening files by UTF-8 names on every system, and the few file calls that differ between systems.
#include "FileAccess.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

std::filesystem::path filePath(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

std::FILE* openFile(const std::string& name, const char* mode) {
  std::filesystem::path path;
  try {
    path = filePath(name);
  } catch (const std::system_error&) {
    errno = EILSEQ;
    return nullptr;
  }
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::FILE* openNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  std::FILE* stream = fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "wb");
#endif
  if (fd >= 0 && !stream) {
    const int error = errno;
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
    errno = error;
  }
  return stream;
}

int flushToDisk(std::FILE* stream) {
  if (std::fflush(stream) != 0) return -1;
#ifdef _WIN32
  return _commit(_fileno(stream));
#else
  return ::fsync(::fileno(stream));
#endif
}
