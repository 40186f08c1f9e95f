// Opening files by UTF-8 names on every system, and the few file calls that differ between systems.
#include "FileAccess.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <signal.h>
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

namespace {

// Closes a descriptor given up after a failure, keeping that failure's errno.
void closeAfterFailure(int fd) {
  const int error = errno;
#ifdef _WIN32
  _close(fd);
#else
  ::close(fd);
#endif
  errno = error;
}

// A "wb" stream over `fd`; null when there is no descriptor, or with it closed and errno kept.
std::FILE* streamOver(int fd) {
  if (fd < 0) return nullptr;
#ifdef _WIN32
  std::FILE* stream = _fdopen(fd, "wb");
#else
  std::FILE* stream = ::fdopen(fd, "wb");
#endif
  if (!stream) closeAfterFailure(fd);
  return stream;
}

}  // namespace

std::FILE* openNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
  return streamOver(_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE));
#else
  return streamOver(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
#endif
}

std::FILE* openDevice(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  // A handler someone installed is theirs; only the default action, which ends the program, is set aside.
  struct sigaction pipeAction {};
  if (::sigaction(SIGPIPE, nullptr, &pipeAction) == 0 && pipeAction.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Non-blocking only for the open: the writes wait for a slow reader as they would for a slow disk.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    closeAfterFailure(fd);
    return nullptr;
  }
  return streamOver(fd);
#endif
}

int flushToDisk(std::FILE* stream) {
  if (std::fflush(stream) != 0) return -1;
#ifdef _WIN32
  return _commit(_fileno(stream));
#else
  return ::fsync(::fileno(stream));
#endif
}

#ifdef _WIN32
bool removeOnEndingSignal(const std::filesystem::path&) { return false; }
void keepOnEndingSignal() {}
#else
namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGTERM};
// The guarded file; the handler may read only what is complete before it is installed.
char guardedName[4096];
volatile sig_atomic_t guarding = 0;
struct sigaction replaced[std::size(endingSignals)];
bool installed[std::size(endingSignals)];

// Removes the file, puts back the action it replaced and raises the signal again: blocked while this
// handler runs, it reaches that action as soon as the handler returns.
extern "C" void removeThenPassOn(int signal) {
  if (guarding) ::unlink(guardedName);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (endingSignals[i] == signal && installed[i]) ::sigaction(signal, &replaced[i], nullptr);
  ::raise(signal);
}

}  // namespace

bool removeOnEndingSignal(const std::filesystem::path& path) {
  std::error_code error;
  // Absolute, since the working folder may change while the file is written.
  const std::string name = std::filesystem::absolute(path, error).string();
  if (guarding || error || name.size() >= sizeof guardedName) return false;
  std::memcpy(guardedName, name.c_str(), name.size() + 1);
  guarding = 1;
  struct sigaction handler {};
  handler.sa_handler = removeThenPassOn;
  sigemptyset(&handler.sa_mask);
  for (int signal : endingSignals) sigaddset(&handler.sa_mask, signal);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    // A signal the program ignores ends nothing.
    installed[i] = ::sigaction(endingSignals[i], nullptr, &replaced[i]) == 0 && replaced[i].sa_handler != SIG_IGN;
    // Marked before it is installed: a handler that found no action to put back would raise its signal forever.
    if (installed[i]) installed[i] = ::sigaction(endingSignals[i], &handler, nullptr) == 0;
  }
  return true;
}

void keepOnEndingSignal() {
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (installed[i]) ::sigaction(endingSignals[i], &replaced[i], nullptr);
  guarding = 0;
}
#endif
