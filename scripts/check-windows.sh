#!/usr/bin/env bash
# Compiles every source of engine, imagefile, gui and app to code (kept nowhere) with mingw-w64 for 32-bit
# and 64-bit Windows, against the real Windows headers and each target's own library headers, as a Unicode
# program.
# Usage: check-windows.sh DEPS (the folder windows-deps.sh built).
# Only gmp.h depends on the target (the limb size): the other libraries' headers are the 64-bit build's.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$1

check() {
  # Compiled to code, not only parsed: inline assembly operands are checked only when code is made.
  "$2-w64-mingw32-g++-posix" -std=c++20 -c -O2 -o /dev/null -Wall -Wextra -DUNICODE -D_UNICODE \
    -Icommon -Igui -Iapp -Iengine -Iimagefile -isystem "$deps/$2/include" -isystem "$deps/x86_64/include" "$1" ||
    { echo "check-windows: $1 fails for $2" >&2; exit 1; }
}
export deps
export -f check
for target in i686 x86_64; do
  # The POSIX file calls are not built for Windows: their Windows shape is in FileAccessWindows.cpp.
  printf "%s $target\n" gui/*.cpp app/*.cpp engine/*.cpp $(ls imagefile/*.cpp | grep -v Posix)
done | xargs -P "${JOBS:-$(nproc)}" -L 1 bash -c 'check "$0" "$1"' || exit 1
echo "check-windows: every source compiles against the Windows headers, for i686 and x86_64"
