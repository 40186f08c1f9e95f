#!/usr/bin/env bash
# Cross-builds GMP, MPFR, zlib, libpng and libjpeg-turbo for 64-bit Windows from Debian's source packages,
# static only, into DEPS/x86_64 (include, lib, lib/pkgconfig). Each library is built once: a later run
# finds its mark and skips it. GMP is also configured for 32-bit Windows, for its gmp.h alone
# (DEPS/i686/include), which check-windows compiles against.
# Usage: windows-deps.sh DEPS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deps=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
host=x86_64-w64-mingw32
prefix=$deps/x86_64
mkdir -p "$deps/src" "$prefix" "$deps/i686/include"

# apt-get source needs the deb-src lines of the mirrors the machine already uses.
if [ -z "$(apt-cache showsrc gmp 2>/dev/null)" ]; then
  list=/etc/apt/sources.list.d/quorvex-src.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "windows-deps: no source packages known; as root, add deb-src lines ($list) and run apt-get update" >&2
    exit 1
  fi
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  else
    list=/etc/apt/sources.list.d/quorvex-src.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$list"
  fi
  apt-get update
fi

# Unpacks a source package into DEPS/src/NAME and prints that folder. The mirror may list versions whose
# sources it does not hold (security updates): the newest that can be fetched is taken.
source_of() {
  local name=$1 dir=$deps/src/$1 version
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    for version in $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -rV -u); do
      (cd "$dir" && apt-get source -q --only-source "$name=$version" >&2) && break
      rm -rf "${dir:?}"/*
    done
    ls -d "$dir"/*/ >/dev/null 2>&1 || { echo "windows-deps: no source of $name could be fetched" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  ls -d "$dir"/*/ | head -n 1
}

built() { [ -e "$prefix/.built-$1" ]; }
cross=(--host=$host --prefix="$prefix" --enable-static --disable-shared CC=$host-gcc-posix)

# Each build runs in a fresh folder DEPS/NAME-build, its output in DEPS/NAME.log.
build() {
  local name=$1
  shift
  rm -rf "$deps/$name-build" && mkdir -p "$deps/$name-build"
  if (cd "$deps/$name-build" && "$@") >"$deps/$name.log" 2>&1; then
    touch "$prefix/.built-$name"
    echo "windows-deps: $name built"
  else
    echo "windows-deps: $name failed; the end of $deps/$name.log:" >&2
    tail -n 30 "$deps/$name.log" >&2
    return 1
  fi
}
configure_make() { "$1/configure" "${@:2}" && make -j "$jobs" && make install; }

gmp_src=$(source_of gmp)
mpfr_src=$(source_of mpfr4)
zlib_src=$(source_of zlib)
png_src=$(source_of libpng1.6)
jpeg_src=$(source_of libjpeg-turbo)
# Debian's patches change GMP's configure.ac (its manual is left out), so configure is made anew.
if [ ! -e "$gmp_src/.reconfigured" ]; then
  (cd "$gmp_src" && autoreconf -fi >/dev/null 2>&1)
  touch "$gmp_src/.reconfigured"
fi

gmp() { configure_make "$gmp_src" "${cross[@]}"; }
mpfr() { configure_make "$mpfr_src" "${cross[@]}" --with-gmp="$prefix"; }
gmp_i686() {
  "$gmp_src/configure" --host=i686-w64-mingw32 CC=i686-w64-mingw32-gcc-posix && cp gmp.h "$deps/i686/include/gmp.h"
}
# zlib's configure knows no --host (the target is told by CHOST) and builds in its source folder.
zlib() {
  cp -r "$zlib_src/." . && CHOST=$host CC=$host-gcc-posix ./configure --static --prefix="$prefix" &&
    make -j "$jobs" libz.a && make install
}
png() { configure_make "$png_src" "${cross[@]}" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"; }
# Without SIMD: its assembler would be one more tool, and the viewer's pictures are not JPEG.
jpeg() {
  cmake -S "$jpeg_src" -B . -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF &&
    cmake --build . -j "$jobs" && cmake --install .
}

# Configure scripts run one test after another: the independent chains run side by side.
pids=()
for chain in "gmp mpfr" "zlib png" jpeg gmp_i686; do
  (for name in $chain; do built "$name" || build "$name" "$name" || exit 1; done) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
