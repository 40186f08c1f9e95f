// What the file dialog shows and decides, apart from its windows: the filter's types, the current folder's
// listing (folders, then the files the chosen pattern matches) and the path a typed name stands for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct FileType {
  std::u16string description;
  std::vector<std::u16string> patterns;  // "*.png;*.PNG" gives two
};

struct FolderEntry {
  std::u16string name;
  bool isFolder = false;
};

class FolderView {
 public:
  // `filter`: description/pattern pairs, each NUL-terminated, the list ended by an empty string; may be null.
  FolderView(const char16_t* filter, unsigned filterIndex, std::filesystem::path folder);

  const std::vector<FileType>& types() const { return fileTypes; }
  const FileType* chosenType() const;
  const std::filesystem::path& folder() const { return current; }
  // Folders first ("..", unless at the root), then matching files, each group sorted without regard to case.
  const std::vector<FolderEntry>& entries() const { return listing; }

  void enter(const std::filesystem::path& folder);
  void refresh();
  // The path a typed name stands for: absolute as typed, otherwise below the current folder.
  std::filesystem::path resolve(const std::u16string& typed) const;

  // "*" and "?" wildcards, ASCII letters compared without regard to case.
  static bool matches(const std::u16string& pattern, const std::u16string& name);

 private:
  std::vector<FileType> fileTypes;
  size_t chosen = 0;
  std::filesystem::path current;
  std::vector<FolderEntry> listing;
};

}  // namespace platform
