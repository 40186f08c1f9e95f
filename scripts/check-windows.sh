#!/usr/bin/env bash
# Compiles every source of engine, imagefile, gui and app to code (kept nowhere) against the mingw-w64
# Windows headers, as a Unicode program.
# Third-party headers come from a folder of links to Debian's copies: adding /usr/include itself would let
# glibc's headers in, and they clash with the Windows runtime's for reasons that are not ours.
set -euo pipefail
cd "$(dirname "$0")/.."

CXX=i686-w64-mingw32-g++-posix
OUT=${1:-build/windows-headers}
rm -rf "$OUT"
mkdir -p "$OUT"

multiarch=$(gcc -print-multiarch)
for name in gmp.h mpfr.h png.h pngconf.h pnglibconf.h zlib.h zconf.h jpeglib.h jconfig.h jmorecfg.h jerror.h; do
  found=""
  for dir in "/usr/include/$multiarch" /usr/include; do
    if [ -e "$dir/$name" ]; then found="$dir/$name"; break; fi
  done
  [ -n "$found" ] || { echo "check-windows: $name not found" >&2; exit 1; }
  ln -s "$(readlink -f "$found")" "$OUT/$name"
done

export CXX OUT
check() {
  # Compiled to code, not only parsed: inline assembly operands are checked only when code is made.
  "$CXX" -std=c++20 -c -O2 -o /dev/null -Wall -Wextra -DUNICODE -D_UNICODE \
    -Icommon -Igui -Iapp -Iengine -Iimagefile -isystem "$OUT" "$1" || { echo "check-windows: $1 fails" >&2; exit 1; }
}
export -f check
if printf '%s\n' gui/*.cpp app/*.cpp engine/*.cpp imagefile/*.cpp | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'check {}'; then
  echo "check-windows: every source compiles against the Windows headers"
else
  exit 1
fi
