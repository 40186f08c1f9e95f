// Writing through a temporary file in the target's folder, renamed over the target at the end.
#include "StagedFile.h"

#include <cerrno>
#include <random>
#include <system_error>

#include "FileAccess.h"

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

// A short name of its own, whatever the target's length, so that any name the folder takes fits.
fs::path temporaryBeside(const fs::path& target, std::mt19937& random) {
  char name[32];
  std::snprintf(name, sizeof name, ".quorvex-%08x.tmp", static_cast<unsigned>(random()));
  return target.parent_path() / name;
}

}  // namespace

StagedFile::~StagedFile() {
  if (stream) finish(false);
}

bool StagedFile::fail(int error) {
  if (firstError == 0) firstError = error != 0 ? error : EIO;
  return false;
}

std::FILE* StagedFile::open() {
  std::error_code error;
  try {
    target = linkEnd(filePath(name), error);
  } catch (const std::system_error&) {
    fail(EILSEQ);
    return nullptr;
  }
  if (error) {
    fail(error.value());
    return nullptr;
  }
  const fs::file_status existing = fs::status(target, error);
  // A name that is too long or lies behind something that is no folder is refused before anything is written.
  if (error && existing.type() != fs::file_type::not_found) {
    fail(error.value());
    return nullptr;
  }
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    stream = openDevice(target);
    if (!stream) fail(errno);
    return stream;
  }
  if (fs::is_regular_file(existing)) {
    // A file that could not be written in place is not replaced either; opening it to append changes nothing.
    std::FILE* probe = openFile(utf8Name(target), "ab");
    if (!probe) {
      fail(errno);
      return nullptr;
    }
    std::fclose(probe);
  }
  // Readable by its owner only while it is written; its final mode comes just before it takes the target's place:
  // the mode of the file it replaces, or a new file's.
  finalMode = fs::is_regular_file(existing) ? existing.permissions() : newFileMode();
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100 && !stream; ++attempt) {
    temporary = temporaryBeside(target, random);
    stream = openNewFile(temporary, guarded);
    if (!stream && errno != EEXIST) break;
  }
  if (!stream) {
    fail(errno);
    temporary.clear();
    return nullptr;
  }
  return stream;
}

bool StagedFile::finish(bool complete) {
  if (!stream) return false;
  if (complete && !temporary.empty() && setFinalMode(stream, finalMode) != 0) complete = fail(errno);
  if (complete && !temporary.empty() && flushToDisk(stream) != 0) complete = fail(errno);
  if (std::fclose(stream) != 0) complete = fail(errno);
  stream = nullptr;
  if (temporary.empty()) return complete && firstError == 0;
  if (complete) {
    const int error = replaceFile(temporary, target);
    if (error != 0) complete = fail(error);
  }
  if (!complete) {
    std::error_code error;
    fs::remove(temporary, error);
  }
  if (guarded) keepOnEndingSignal();
  guarded = false;
  temporary.clear();
  return complete && firstError == 0;
}
