// A file written beside its target and put in the target's place only once it is complete, so that a
// failed write leaves what was there untouched and no partial file behind.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "FileAccess.h"

class StagedFile {
 public:
  explicit StagedFile(std::string target) : name(std::move(target)) {}
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  // An unfinished file is given up.
  ~StagedFile();

  // The stream to write into: a new file in the target's folder, or the target itself when it exists and
  // is not a regular file (a device or a pipe cannot be replaced; a pipe without a reader is refused). A link is
  // followed, so the picture lands where it points and the link stays. Null when nothing could be opened.
  std::FILE* open();
  // Closes the stream. With `complete`, the file takes the target's place; otherwise, or when anything
  // fails, the new file is removed. True when the target now holds the complete file.
  bool finish(bool complete);
  // The system's reason for the first failure; none while there is none.
  std::error_code error() const { return firstError; }

 private:
  bool fail(std::error_code error);

  std::string name;
  std::filesystem::path target;
  std::optional<Folder> folder;  // the target's, while a new file is written there
  std::string temporary;         // the new file's name in it
  std::string targetName;        // the target's name in it
  // A signal that ends the program removes the new file first. Declared after the folder: it ends first.
  std::optional<RemovalGuard> guard;
  std::FILE* stream = nullptr;
  std::error_code firstError;
  // The new file's mode once it is complete.
  std::filesystem::perms finalMode{};
};
