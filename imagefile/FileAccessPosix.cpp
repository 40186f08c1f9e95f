// The file calls on POSIX systems: a staged file's folder held open, and the signal guard of its temporary file.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "FileAccess.h"
#include "SignalThread.h"

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// The process's umask. Linux tells it in /proc without changing it; elsewhere it is read by setting it and
// putting it back at once, which only a file made by another thread in between could notice.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The mode a new file made with 0666 gets from the folder's default ACL, where it has one (the umask does not
// count then): its owner, group class (the mask, when there is one) and others entries, each limited to rw.
// Read from the ACL's extended attribute as Linux keeps it: a version word, then entries of a tag, the
// permissions and an id, little-endian.
bool modeFromDefaultAcl(const fs::path& folder, mode_t& mode) {
  unsigned char acl[4 + 8 * 64];
  const ssize_t size = ::getxattr(folder.empty() ? "." : folder.c_str(), "system.posix_acl_default", acl, sizeof acl);
  if (size < 4 || (size - 4) % 8 != 0 || acl[0] != 2) return false;
  const auto word = [&](std::size_t at) { return static_cast<unsigned>(acl[at] | acl[at + 1] << 8); };
  constexpr unsigned userObj = 0x01, groupObj = 0x04, mask = 0x10, other = 0x20;
  int owner = -1, group = -1, groupMask = -1, others = -1;
  for (std::size_t at = 4; at + 8 <= static_cast<std::size_t>(size); at += 8) {
    const int perm = static_cast<int>(word(at + 2) & 06);
    switch (word(at)) {
      case userObj:
        owner = perm;
        break;
      case groupObj:
        group = perm;
        break;
      case mask:
        groupMask = perm;
        break;
      case other:
        others = perm;
        break;
    }
  }
  if (groupMask >= 0) group = groupMask;
  if (owner < 0 || group < 0 || others < 0) return false;
  mode = static_cast<mode_t>(owner << 6 | group << 3 | others);
  return true;
}

// A "wb" stream over a descriptor just made; null with `error` when there is none.
std::FILE* streamOver(int fd, std::error_code& error) {
  if (fd < 0) {
    error = lastError();
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    error = lastError();
    ::close(fd);
  }
  return stream;
}

}  // namespace

std::FILE* openFile(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

fs::file_status fileStatus(const fs::path& path, std::error_code& error) { return fs::status(path, error); }

std::FILE* openDevice(const fs::path& path, std::error_code& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // Non-blocking only for the open: the writes wait for a slow reader as they would for a slow disk.
  if (fd >= 0) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
      error = lastError();
      ::close(fd);
      return nullptr;
    }
  }
  return streamOver(fd, error);
}

std::error_code flushToDisk(std::FILE* stream) {
  if (std::fflush(stream) != 0 || ::fsync(::fileno(stream)) != 0) return lastError();
  return {};
}

std::error_code setFinalMode(std::FILE* stream, fs::perms mode) {
  if (::fchmod(::fileno(stream), static_cast<mode_t>(mode & fs::perms::mask)) != 0) return lastError();
  return {};
}

std::string errorText(const std::error_code& error) { return error.message() + "."; }

Folder::Folder(const fs::path& folder, std::error_code& error) : path(folder) {
  // Only searched, never listed: a folder that may be written but not read takes a save too.
#ifdef O_PATH
  constexpr int access = O_PATH;
#else
  constexpr int access = O_RDONLY;
#endif
  descriptor = ::open(path.empty() ? "." : path.c_str(), access | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) error = lastError();
}

Folder::~Folder() {
  if (descriptor >= 0) ::close(descriptor);
}

std::FILE* Folder::createFile(const std::string& name, std::error_code& error) const {
  const int fd = ::openat(descriptor, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::FILE* stream = streamOver(fd, error);
  if (fd >= 0 && !stream) remove(name);
  return stream;
}

fs::perms Folder::newFileMode() const {
  mode_t mode = 0;
  if (!modeFromDefaultAcl(path, mode)) mode = 0666 & ~currentUmask();
  return static_cast<fs::perms>(mode);
}

std::error_code Folder::replace(const std::string& from, const std::string& to) const {
  if (::renameat(descriptor, from.c_str(), descriptor, to.c_str()) != 0) return lastError();
  return {};
}

void Folder::remove(const std::string& name) const { ::unlinkat(descriptor, name.c_str(), 0); }

namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
// The guarded file and the thread that makes it; the handler reads only what is complete before it is installed.
int guardedFolder = -1;
char guardedName[NAME_MAX + 1];
SignalThread savingThread;
volatile sig_atomic_t guarding = 0;
struct sigaction replaced[std::size(endingSignals)];
bool installed[std::size(endingSignals)];

void putBackActions() {
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (installed[i]) ::sigaction(endingSignals[i], &replaced[i], nullptr);
}

// Removes the file, puts back the actions it replaced and raises the signal again: blocked while this handler
// runs, it reaches its own action as soon as the handler returns.
extern "C" void removeThenPassOn(int signal) {
  if (!savingThread.takes(signal)) return;
  if (guarding) ::unlinkat(guardedFolder, guardedName, 0);
  putBackActions();
  ::raise(signal);
}

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : endingSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

RemovalGuard::RemovalGuard(const Folder& folder, const std::string& name) {
  if (guarding || folder.descriptor < 0 || name.size() >= sizeof guardedName) return;
  std::memcpy(guardedName, name.c_str(), name.size() + 1);
  guardedFolder = folder.descriptor;
  savingThread.setToThisThread();
  guarding = 1;
  struct sigaction handler {};
  handler.sa_handler = removeThenPassOn;
  handler.sa_mask = endingSet();
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    // A signal the program ignores ends nothing.
    installed[i] = ::sigaction(endingSignals[i], nullptr, &replaced[i]) == 0 && replaced[i].sa_handler != SIG_IGN;
    // Marked before it is installed: a handler that found no action to put back would raise its signal forever.
    if (installed[i]) installed[i] = ::sigaction(endingSignals[i], &handler, nullptr) == 0;
  }
  active = true;
}

RemovalGuard::~RemovalGuard() {
  if (!active) return;
  putBackActions();
  guarding = 0;
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t ending = endingSet();
  sigset_t before;
  if (::pthread_sigmask(SIG_BLOCK, &ending, &before) != 0) return;
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (!sigismember(&before, endingSignals[i])) held |= 1u << i;
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigset_t release;
  sigemptyset(&release);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i)
    if (held & 1u << i) sigaddset(&release, endingSignals[i]);
  ::pthread_sigmask(SIG_UNBLOCK, &release, nullptr);
}
