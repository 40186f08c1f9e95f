// A file written beside its target and put in the target's place only once it is complete, so that a
// failed write leaves what was there untouched and no partial file behind.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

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
  // The system's error number of the first failure; 0 while there is none.
  int error() const { return firstError; }

 private:
  bool fail(int error);

  std::string name;
  std::filesystem::path target;
  std::filesystem::path temporary;  // empty when the target is written directly
  bool guarded = false;             // a signal that ends the program removes the temporary file first
  std::FILE* stream = nullptr;
  int firstError = 0;
  // The temporary file's mode once it is complete.
  std::filesystem::perms finalMode{};
};
