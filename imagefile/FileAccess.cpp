// Opening files by UTF-8 names on every system.
#include "FileAccess.h"

#include <cerrno>
#include <system_error>

std::filesystem::path filePath(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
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
