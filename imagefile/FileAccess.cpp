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
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <pthread.h>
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

std::FILE* openDevice(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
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

std::filesystem::perms newFileMode() {
#ifdef _WIN32
  return std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
#else
  // The umask is read only by setting it, and put back at once: the viewer's other threads make no files.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<std::filesystem::perms>(0666 & ~mask);
#endif
}

int setFinalMode(std::FILE* stream, std::filesystem::perms mode) {
#ifdef _WIN32
  (void)stream;
  (void)mode;
  return 0;
#else
  return ::fchmod(::fileno(stream), static_cast<mode_t>(mode & std::filesystem::perms::mask));
#endif
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  // Not std::filesystem::rename: it calls every Windows refusal but access denied EIO.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : windowsError(GetLastError());
#else
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

int windowsError(unsigned long code) { return -static_cast<int>(code); }

std::string errorText(int error) {
#ifdef _WIN32
  if (error < 0) {
    wchar_t words[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(-error), 0, words, DWORD(std::size(words)), nullptr);
    while (length > 0 && (words[length - 1] == L'\r' || words[length - 1] == L'\n' || words[length - 1] == L' '))
      --length;
    if (length == 0) return "Windows error " + std::to_string(-error) + ".";
    const std::string text = utf8Name(std::filesystem::path(std::wstring(words, length)));
    return text.back() == '.' ? text : text + ".";
  }
#endif
  return std::generic_category().message(error) + ".";
}

#ifdef _WIN32
std::FILE* openNewFile(const std::filesystem::path& path, bool& guarded) {
  guarded = false;
  return streamOver(_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE));
}
void keepOnEndingSignal() {}
#else
namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGTERM};
// The guarded file and the thread that writes it; the handler may read only what is complete before it is
// installed.
char guardedName[4096];
pthread_t savingThread;
volatile sig_atomic_t guarding = 0;
struct sigaction replaced[std::size(endingSignals)];
bool installed[std::size(endingSignals)];

// Removes the file, puts back the action it replaced and raises the signal again: blocked while this
// handler runs, it reaches that action as soon as the handler returns. Another thread hands the signal to
// the saving one, which holds the ending signals back while it makes the file: there the file is either
// guarded or not made yet, and no other is made while the signal's action ends the program.
extern "C" void removeThenPassOn(int signal) {
  if (!pthread_equal(pthread_self(), savingThread)) {
    pthread_kill(savingThread, signal);
    return;
  }
  if (guarding) ::unlink(guardedName);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (endingSignals[i] == signal && installed[i]) ::sigaction(signal, &replaced[i], nullptr);
  ::raise(signal);
}

// Installs the handler for the file about to be made at `path`.
bool startGuard(const std::filesystem::path& path) {
  std::error_code error;
  // Absolute, since the working folder may change while the file is written.
  const std::string name = std::filesystem::absolute(path, error).string();
  if (guarding || error || name.size() >= sizeof guardedName) return false;
  std::memcpy(guardedName, name.c_str(), name.size() + 1);
  savingThread = pthread_self();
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

}  // namespace

std::FILE* openNewFile(const std::filesystem::path& path, bool& guarded) {
  // Held back in this thread until the guard covers the new file: a signal at that moment cannot leave it behind.
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (int signal : endingSignals) sigaddset(&ending, signal);
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
  guarded = startGuard(path);
  std::FILE* stream = streamOver(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  const int error = errno;
  if (guarded && !stream) {
    keepOnEndingSignal();
    guarded = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return stream;
}

void keepOnEndingSignal() {
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (installed[i]) ::sigaction(endingSignals[i], &replaced[i], nullptr);
  guarding = 0;
}
#endif
