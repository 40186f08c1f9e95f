// File names as the system's own code holds them (UTF-8) handed to the C runtime: as UTF-16 on
// Windows, whose narrow calls would read them in the ANSI code page, and unchanged elsewhere.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Throws std::system_error for a name that is not UTF-8 where the system needs it converted.
std::filesystem::path filePath(const std::string& name);
std::string utf8Name(const std::filesystem::path& path);
// fopen for a UTF-8 name; null with errno set on failure (EILSEQ for a name that cannot be converted).
std::FILE* openFile(const std::string& name, const char* mode);
// A file that did not exist before, opened "wb" and readable by its owner only until setFinalMode; null with
// errno set (EEXIST when the name is taken). From its creation until keepOnEndingSignal, a signal that ends the
// program (Ctrl+C, SIGTERM, the terminal hanging up) first removes the file, then takes its course: a save cut
// short leaves no temporary file behind. `guarded` tells whether that guard was had: it guards one file at a
// time, and Windows has no such signals.
std::FILE* openNewFile(const std::filesystem::path& path, bool& guarded);
void keepOnEndingSignal();
// The mode a new file gets from the system: 0666 less the umask.
std::filesystem::perms newFileMode();
// Gives the open file `mode`; 0, or -1 with errno. Windows keeps no such modes: nothing to do there.
int setFinalMode(std::FILE* stream, std::filesystem::perms mode);
// Puts `from` in the place of `to`, replacing a file there; 0, or the error number.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Error numbers are errno values, except on Windows for the Windows calls made here (the replacement), whose
// codes the C runtime would mostly call EIO: there the system's own code is kept, as windowsError(code) (below 0).
int windowsError(unsigned long code);
// The system's own words for an error number, as a sentence.
std::string errorText(int error);
// An existing device or pipe opened "wb" without waiting for a reader: null with ENXIO when a pipe has none.
// A reader that goes away makes the writes fail with EPIPE: the program ignores SIGPIPE from its start.
std::FILE* openDevice(const std::filesystem::path& path);
// Writes the stream's buffer and asks the system to put the file's data on the disk; 0, or -1 with errno.
int flushToDisk(std::FILE* stream);
