// Windows paths in the form its file calls take beyond MAX_PATH. Only text is changed, so it is built and
// tested on every system.
#pragma once

#include <cstddef>
#include <string>

// The Windows API's MAX_PATH: a path of this many characters or more does not fit (its NUL counted).
inline constexpr std::size_t maxPath = 260;

// An absolute path that does not fit MAX_PATH in the "\\?\" form ("\\?\UNC\server\share\..." for a share).
// The system takes that form as it stands, so it is given here as the system would read the plain path:
// backslashes, no "." or "..", no repeated separators. A relative path, one that fits and one already in a
// "\\?\" or "\\.\" form come back unchanged.
std::wstring longPathForm(const std::wstring& path);
