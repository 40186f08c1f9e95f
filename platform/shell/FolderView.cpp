// The file dialog's decisions: the filter's types, the folder's entries, the name typed.
#include "shell/FolderView.h"

#include <algorithm>
#include <system_error>

#include "base/Text.h"

namespace platform {
namespace {

// Folds ASCII letters only, and every other unit compares as it is.
char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool lessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char16_t x, char16_t y) { return fold(x) < fold(y); });
}

// "*.txt; *.md;;" gives "*.txt" and "*.md": spaces at both ends are trimmed and empty pieces
// dropped. Looping while start <= size takes a last piece that has no ';' after it.
std::vector<std::u16string> splitPatterns(const std::u16string& text) {
  std::vector<std::u16string> patterns;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string one = text.substr(start, end - start);
    while (!one.empty() && one.front() == u' ') one.erase(one.begin());
    while (!one.empty() && one.back() == u' ') one.pop_back();
    if (!one.empty()) patterns.push_back(one);
    start = end + 1;
  }
  return patterns;
}

std::u16string nameOf(const std::filesystem::path& path) { return toUtf16(path.filename().string()); }

}  // namespace

// The filter is pairs of NUL-terminated strings, description then patterns, ending at an empty
// string.
FolderView::FolderView(const char16_t* filter, unsigned filterIndex, std::filesystem::path folder) {
  // A description without its pattern (a list cut short) is dropped.
  while (filter && *filter) {
    std::u16string description = filter;
    filter += description.size() + 1;
    if (!*filter) break;
    std::u16string pattern = filter;
    filter += pattern.size() + 1;
    fileTypes.push_back({description, splitPatterns(pattern)});
  }
  // filterIndex counts from 1. An index of 0 or one beyond the types leaves chosen as it was
  // initialized.
  if (filterIndex >= 1 && filterIndex <= fileTypes.size()) chosen = filterIndex - 1;
  enter(folder);
}

const FileType* FolderView::chosenType() const { return fileTypes.empty() ? nullptr : &fileTypes[chosen]; }

// Normalizing can leave a trailing separator, so "/a/b/.." becomes "/a/". The parent path then
// trims it to "/a", though the root is left as it is.
void FolderView::enter(const std::filesystem::path& folder) {
  current = folder.lexically_normal();
  if (current.has_filename() == false && current != current.root_path()) current = current.parent_path();
  refresh();
}

// Skips names beginning with '.'. Folders are always kept, and files only when a pattern of the
// chosen type matches, or always when there are no types. A read error ends the listing with what
// was read so far. The order is "..", except at the root, then folders, then files, each sorted
// ignoring case.
void FolderView::refresh() {
  std::vector<FolderEntry> folders;
  std::vector<FolderEntry> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    std::u16string name = nameOf(it->path());
    if (name.empty() || name.front() == u'.') continue;  // hidden, as file managers here keep them
    if (it->is_directory(kindError)) {
      folders.push_back({name, true});
      continue;
    }
    const FileType* type = chosenType();
    bool shown = !type || std::any_of(type->patterns.begin(), type->patterns.end(),
                                      [&](const std::u16string& p) { return matches(p, name); });
    if (shown) files.push_back({name, false});
  }
  auto byName = [](const FolderEntry& a, const FolderEntry& b) { return lessIgnoringCase(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  listing.clear();
  if (current != current.root_path()) listing.push_back({u"..", true});
  listing.insert(listing.end(), folders.begin(), folders.end());
  listing.insert(listing.end(), files.begin(), files.end());
}

// An absolute name is used as it is, and any other is joined to the shown folder, so "sub/a.txt"
// lands inside it.
std::filesystem::path FolderView::resolve(const std::u16string& typed) const {
  std::filesystem::path path(toUtf8(typed));
  return path.is_absolute() ? path : current / path;
}

// '?' matches any one unit, and letters match ignoring ASCII case. On a mismatch, the last '*'
// absorbs one more name unit and matching resumes after it. For example, "*.TXT" against "a.txt"
// fails at 'a', the star takes it, and ".txt" then matches. Trailing stars may match nothing.
bool FolderView::matches(const std::u16string& pattern, const std::u16string& name) {
  // Iterative wildcard match with one backtracking point for the last '*'.
  size_t p = 0, n = 0, starP = std::u16string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace platform
