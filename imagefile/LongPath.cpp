// The "\\?\" form of a long Windows path.
#include "LongPath.h"

#include <vector>

namespace {

bool isSeparator(wchar_t c) { return c == '\\' || c == '/'; }
bool isLetter(wchar_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of the name that starts at `from`.
std::size_t nameEnd(const std::wstring& path, std::size_t from) {
  while (from < path.size() && !isSeparator(path[from])) ++from;
  return from;
}

}  // namespace

std::wstring longPathForm(const std::wstring& path) {
  if (path.size() < maxPath) return path;
  std::wstring form;
  std::size_t rest = 0;  // where the names below the root begin
  if (isLetter(path[0]) && path[1] == ':' && isSeparator(path[2])) {
    form = std::wstring(L"\\\\?\\") + path[0] + L':';
    rest = 3;
  } else if (isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
    if ((path[2] == '?' || path[2] == '.') && isSeparator(path[3])) return path;  // a form of its own already
    const std::size_t server = nameEnd(path, 2);
    const std::size_t share = nameEnd(path, server + 1);
    if (server + 1 >= share) return path;  // no share: nothing the system could open
    form = L"\\\\?\\UNC\\" + path.substr(2, server - 2) + L'\\' + path.substr(server + 1, share - server - 1);
    rest = share;
  } else {
    return path;  // relative to the working folder, or to the current drive's root
  }
  std::vector<std::wstring> names;
  for (std::size_t start = rest; start < path.size();) {
    const std::size_t end = nameEnd(path, start);
    const std::wstring name = path.substr(start, end - start);
    // ".." stops at the drive or the share, as it does in a plain path.
    if (name == L"..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != L".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  for (const std::wstring& name : names) form += L'\\' + name;
  if (names.empty()) form += L'\\';
  return form;
}
