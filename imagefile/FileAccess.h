// File names as the system's own code holds them (UTF-8) handed to the system, and the file calls whose shape
// differs between systems: FileAccessPosix.cpp and FileAccessWindows.cpp implement them, one chosen by CMake.
// Errors are the system's: the generic category for the C library's error numbers, the system category for
// the codes of Windows' own calls.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// UTF-16 on Windows, whose narrow calls would read the name in the ANSI code page; unchanged elsewhere. Throws
// std::system_error for a name that is not UTF-8 where the system needs it converted.
inline std::filesystem::path filePath(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
inline std::string utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}
// fopen for a UTF-8 name; null with errno set on failure (EILSEQ for a name that cannot be converted).
std::FILE* openFile(const std::string& name, const char* mode);
// What is at `path`, as std::filesystem::status tells it: `error` is set also when there is nothing there.
std::filesystem::file_status fileStatus(const std::filesystem::path& path, std::error_code& error);
// An existing device or pipe opened "wb" without waiting for a reader: null with ENXIO when a pipe has none.
// A reader that goes away makes the writes fail with EPIPE: the program ignores SIGPIPE from its start.
std::FILE* openDevice(const std::filesystem::path& path, std::error_code& error);
// Writes the stream's buffer and asks the system to put the file's data on the disk.
std::error_code flushToDisk(std::FILE* stream);
// Gives the open file `mode`. Windows keeps no such modes: nothing to do there.
std::error_code setFinalMode(std::FILE* stream, std::filesystem::perms mode);
// The system's own words for an error, as a sentence.
std::string errorText(const std::error_code& error);

// The folder a staged file is written in, held for the calls on names inside it. On POSIX it is opened, so a
// name in it is reached whatever the length of the folder's path and wherever the working folder moves; on
// Windows its path is kept and given to each call in the form that passes MAX_PATH.
class Folder {
 public:
  Folder(const std::filesystem::path& path, std::error_code& error);
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  // A file that did not exist before, opened "wb" and readable by its owner only; null with `error` set
  // (file_exists when the name is taken), and then nothing is left of it.
  std::FILE* createFile(const std::string& name, std::error_code& error) const;
  // The mode a new file gets here: 0666 less the umask, or what the folder's default ACL gives.
  std::filesystem::perms newFileMode() const;
  // Puts `from` in the place of `to`, replacing a file there.
  std::error_code replace(const std::string& from, const std::string& to) const;
  void remove(const std::string& name) const;

 private:
  friend class RemovalGuard;
  std::filesystem::path path;
  int descriptor = -1;  // POSIX: the folder opened
};

// While it lives, a signal that ends the program (Ctrl+C, Ctrl+\, SIGTERM, the terminal hanging up) first
// removes the file `name` in `folder`, then takes its course: a save cut short leaves no temporary file behind.
// Made before its file, so there is no moment between the file's making and its guard, and with the ending
// signals held back until the file is made (EndingSignalsHeld): a signal then finds neither a guard half set up
// nor one for a name that turned out to be another file's. One file is guarded at a time: a second guard while
// one lives guards nothing, as every guard does on Windows, which has no such signals.
class RemovalGuard {
 public:
  RemovalGuard(const Folder& folder, const std::string& name);
  RemovalGuard(const RemovalGuard&) = delete;
  RemovalGuard& operator=(const RemovalGuard&) = delete;
  ~RemovalGuard();
  bool guards() const { return active; }

 private:
  bool active = false;
};

// Holds the ending signals back in the calling thread while it lives; they arrive when it ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld();

 private:
  unsigned held = 0;  // a bit for each ending signal this holder blocked
};
