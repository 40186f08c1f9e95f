// A violated precondition of the program's own code stops the program at once: the message on the error
// stream and exit status 1. Shared by engine, imagefile, gui and app, which otherwise depend on nothing
// in common, so it lives in a header of its own.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// printf-style. _Exit and not exit: a worker thread may stop the program while others still run, and the
// state that failed the check must not be torn down by static destructors on the way out.
// gnu_printf: on mingw-w64 the C++ runtime uses its ANSI printf, which knows %zu (clang knows only printf).
[[noreturn]]
#if defined(__clang__)
__attribute__((format(printf, 1, 2)))
#elif defined(__GNUC__)
__attribute__((format(gnu_printf, 1, 2)))
#endif
inline void programmingError(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("programming error: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  std::fflush(nullptr);
  std::_Exit(1);
}
