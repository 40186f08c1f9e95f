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
// A file that did not exist before, opened "wb"; null with errno set (EEXIST when the name is taken).
std::FILE* openNewFile(const std::filesystem::path& path);
// An existing device or pipe opened "wb" without waiting for a reader: null with ENXIO when a pipe has none.
// A reader that goes away makes the writes fail with EPIPE rather than end the program.
std::FILE* openDevice(const std::filesystem::path& path);
// Writes the stream's buffer and asks the system to put the file's data on the disk; 0, or -1 with errno.
int flushToDisk(std::FILE* stream);
// Until keepOnEndingSignal, a signal that ends the program (Ctrl+C, SIGTERM, the terminal hanging up) first
// removes the file at `path`, then takes its course as before: a save cut short leaves no temporary file
// behind. One file at a time; false (and no guard) while another is guarded. Windows has no such signals.
bool removeOnEndingSignal(const std::filesystem::path& path);
void keepOnEndingSignal();
