// The file calls on Windows: UTF-16 names, in the "\\?\" form where they do not fit MAX_PATH, and the system's
// own codes for the refusals of its calls (the C runtime would call most of them EIO).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <iterator>

#include "FileAccess.h"
#include "LongPath.h"

namespace fs = std::filesystem;

namespace {

// The C runtime calls here (_wopen, _fdopen, _wfopen, _commit) report through errno, so their
// failures go to the generic category; lastSystemError below takes GetLastError for the Win32
// calls, whose codes stay in the system category.
std::error_code lastError() { return std::error_code(errno, std::generic_category()); }
std::error_code lastSystemError() { return std::error_code(static_cast<int>(GetLastError()), std::system_category()); }

// The name as the file calls get it: a relative one too long for MAX_PATH is made absolute first.
std::wstring systemForm(const fs::path& path) {
  // longPathForm returns a name shorter than maxPath unchanged and a relative one unchanged at any
  // length, so only a long relative name is made absolute here; if that fails, the relative name
  // goes on as it was.
  if (path.native().size() < maxPath || path.is_absolute()) return longPathForm(path.native());
  std::error_code error;
  const fs::path full = fs::absolute(path, error);
  return longPathForm(error ? path.native() : full.native());
}

// When _fdopen fails, the descriptor is closed here, but the caller still sees fd >= 0 with a null
// stream, which tells createFile that a file was made and must be deleted.
std::FILE* streamOver(int fd, std::error_code& error) {
  if (fd < 0) {
    error = lastError();
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wb");
  if (!stream) {
    error = lastError();
    _close(fd);
  }
  return stream;
}

}  // namespace

// A name that is not UTF-8 makes filePath throw; it is turned into fopen's contract of null with
// errno. The mode is widened byte by byte, which keeps ASCII modes such as "rb" as they are.
std::FILE* openFile(const std::string& name, const char* mode) {
  std::filesystem::path path;
  try {
    path = filePath(name);
  } catch (const std::system_error&) {
    errno = EILSEQ;
    return nullptr;
  }
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(systemForm(path).c_str(), wideMode.c_str());
}

// As with std::filesystem::status, a missing file or folder gives not_found and any other refusal
// gives none; `error` is set in both cases.
fs::file_status fileStatus(const fs::path& path, std::error_code& error) {
  const DWORD attributes = GetFileAttributesW(systemForm(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = lastSystemError();
    const bool missing = error.value() == ERROR_FILE_NOT_FOUND || error.value() == ERROR_PATH_NOT_FOUND;
    return fs::file_status(missing ? fs::file_type::not_found : fs::file_type::none);
  }
  error.clear();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fs::file_status(fs::file_type::directory);
  // Only the read-only attribute is mapped, onto the owner bits; anything that is not a directory
  // is reported as regular.
  const fs::perms mode =
      (attributes & FILE_ATTRIBUTE_READONLY) ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write;
  return fs::file_status(fs::file_type::regular, mode);
}

// Windows has no non-blocking open to ask for here, so a device or pipe is opened as any file is.
std::FILE* openDevice(const fs::path& path, std::error_code& error) {
  std::FILE* stream = _wfopen(systemForm(path).c_str(), L"wb");
  if (!stream) error = lastError();
  return stream;
}

std::error_code flushToDisk(std::FILE* stream) {
  if (std::fflush(stream) != 0 || _commit(_fileno(stream)) != 0) return lastError();
  return {};
}

std::error_code setFinalMode(std::FILE*, fs::perms) { return {}; }

// Only system-category codes go to FormatMessageW; its text ends in CR LF, which is trimmed. An
// empty result, from a code with no text or a failed call, falls back to the number. The UTF-16
// text is turned into UTF-8 through fs::path.
std::string errorText(const std::error_code& error) {
  if (error.category() != std::system_category()) return error.message() + ".";
  wchar_t words[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error.value()), 0, words, DWORD(std::size(words)), nullptr);
  while (length > 0 && (words[length - 1] == L'\r' || words[length - 1] == L'\n' || words[length - 1] == L' '))
    --length;
  if (length == 0) return "Windows error " + std::to_string(error.value()) + ".";
  const std::string text = utf8Name(fs::path(std::wstring(words, length)));
  return text.back() == '.' ? text : text + ".";
}

// Nothing is opened and `error` is never set, so this constructor cannot fail; each call joins its
// name to `path`.
Folder::Folder(const fs::path& folder, std::error_code&) : path(folder) {}

Folder::~Folder() = default;

// _O_EXCL makes a taken name fail with EEXIST, which is file_exists in the generic category.
// _S_IREAD | _S_IWRITE only keeps the file writable, because Windows has no owner-only mode.
std::FILE* Folder::createFile(const std::string& name, std::error_code& error) const {
  const std::wstring file = systemForm(path / filePath(name));
  const int fd = _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  std::FILE* stream = streamOver(fd, error);
  if (fd >= 0 && !stream) DeleteFileW(file.c_str());
  return stream;
}

fs::perms Folder::newFileMode() const { return fs::perms::owner_read | fs::perms::owner_write; }

// MOVEFILE_REPLACE_EXISTING lets `to` be overwritten. The refusal stays in the system category, so
// errorText gives Windows' own words for it.
std::error_code Folder::replace(const std::string& from, const std::string& to) const {
  // Not std::filesystem::rename: it calls every Windows refusal but access denied EIO.
  if (!MoveFileExW(systemForm(path / filePath(from)).c_str(), systemForm(path / filePath(to)).c_str(),
                   MOVEFILE_REPLACE_EXISTING))
    return lastSystemError();
  return {};
}

void Folder::remove(const std::string& name) const { DeleteFileW(systemForm(path / filePath(name)).c_str()); }

// active stays false, so guards() is false for every guard here.
RemovalGuard::RemovalGuard(const Folder&, const std::string&) {}

RemovalGuard::~RemovalGuard() = default;

EndingSignalsHeld::EndingSignalsHeld() = default;

EndingSignalsHeld::~EndingSignalsHeld() = default;
