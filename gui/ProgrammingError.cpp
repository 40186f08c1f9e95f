/*
 * Prints the failed precondition on standard error and aborts the process.
 */
#include "ProgrammingError.h"

#include <cstdio>
#include <cstdlib>

void programmingError(const char* what) {
  std::fprintf(stderr, "programming error: %s\n", what);
  std::abort();
}
