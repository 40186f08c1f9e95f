// Writing through a temporary file in the target's folder, renamed over the target at the end.
#include "StagedFile.h"

#include <cerrno>
#include <random>

namespace fs = std::filesystem;

namespace {

// Beyond this many links in a row the system itself gives up (ELOOP).
constexpr int maxLinks = 40;

// Where a chain of links ends; the path itself when it is no link.
fs::path linkEnd(fs::path path, std::error_code& error) {
  for (int hops = 0; hops < maxLinks; ++hops) {
    std::error_code missing;  // a name that is nothing yet is where the new file goes
    if (!fs::is_symlink(fs::symlink_status(path, missing))) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// A short name of its own, whatever the target's, so that any name the folder takes fits.
std::string temporaryName(std::mt19937& random) {
  char name[32];
  std::snprintf(name, sizeof name, ".quorvex-%08x.tmp", static_cast<unsigned>(random()));
  return name;
}

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

}  // namespace

StagedFile::~StagedFile() {
  if (stream) finish(false);
}

bool StagedFile::fail(std::error_code error) {
  if (!firstError) firstError = error ? error : std::make_error_code(std::errc::io_error);
  return false;
}

std::FILE* StagedFile::open() {
  std::error_code error;
  try {
    target = linkEnd(filePath(name), error);
  } catch (const std::system_error&) {
    fail(std::make_error_code(std::errc::illegal_byte_sequence));
    return nullptr;
  }
  if (error) {
    fail(error);
    return nullptr;
  }
  const fs::file_status existing = fileStatus(target, error);
  // A name that is too long or lies behind something that is no folder is refused before anything is written.
  if (error && existing.type() != fs::file_type::not_found) {
    fail(error);
    return nullptr;
  }
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    stream = openDevice(target, error);
    if (!stream) fail(error);
    return stream;
  }
  if (fs::is_regular_file(existing)) {
    // A file that could not be written in place is not replaced either; opening it to append changes nothing.
    std::FILE* probe = openFile(utf8Name(target), "ab");
    if (!probe) {
      fail(lastError());
      return nullptr;
    }
    std::fclose(probe);
  }
  error.clear();
  folder.emplace(target.parent_path(), error);
  if (error) {
    folder.reset();
    fail(error);
    return nullptr;
  }
  targetName = utf8Name(target.filename());
  // Readable by its owner only while it is written; its final mode comes just before it takes the target's place:
  // the mode of the file it replaces, or a new file's.
  finalMode = fs::is_regular_file(existing) ? existing.permissions() : folder->newFileMode();
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100 && !stream; ++attempt) {
    temporary = temporaryName(random);
    const EndingSignalsHeld held;
    guard.emplace(*folder, temporary);
    stream = folder->createFile(temporary, error);
    if (!stream) guard.reset();
    if (!stream && error != std::errc::file_exists) break;
  }
  if (!stream) {
    fail(error);
    folder.reset();
    return nullptr;
  }
  return stream;
}

bool StagedFile::finish(bool complete) {
  if (!stream) return false;
  if (complete && folder) {
    if (const std::error_code error = setFinalMode(stream, finalMode)) complete = fail(error);
  }
  if (complete && folder) {
    if (const std::error_code error = flushToDisk(stream)) complete = fail(error);
  }
  if (std::fclose(stream) != 0) complete = fail(lastError());
  stream = nullptr;
  if (!folder) return complete && !firstError;
  if (complete) {
    if (const std::error_code error = folder->replace(temporary, targetName)) complete = fail(error);
  }
  if (!complete) folder->remove(temporary);
  guard.reset();
  folder.reset();
  return complete && !firstError;
}
