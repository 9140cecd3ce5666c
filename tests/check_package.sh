#!/usr/bin/env bash
# Run from the top of the project, after the release and release32 builds. Installs both into one
# prefix, and looks for them there as consumers do: through CMake at each pointer size, and through
# pkg-config.
set -euo pipefail
source scripts/packages.sh
prefix=$PWD/build/both
fail() {
  echo "$*"
  exit 1
}

rm -rf "$prefix"
for build in release release32; do install_into build/$build "$prefix"; done

# Each consumer loads the library that its package names, and both read the same bits.
consumer() {
  local bits=$1
  shift
  cmake -S tests/package -B build/consumer$bits -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build build/consumer$bits >/dev/null
}
consumer 64
consumer 32 -DCMAKE_CXX_FLAGS=-m32
out64=$(build/consumer64/consumer)
out32=$(qemu-i386 build/consumer32/consumer)
[ "$(head -1 <<<"$out64")" = "$prefix/lib/libunorm8_bgr1.so.1.0.0" ] || fail "64 bits found: $out64"
[ "$(head -1 <<<"$out32")" = "$prefix/lib32/libunorm8_bgr1.so.1.0.0" ] || fail "32 bits found: $out32"
[ "$(tail -n +2 <<<"$out64")" = "$(tail -n +2 <<<"$out32")" ] || fail "the builds differ: $out64 $out32"

# pkg-config's folders hold the headers and the library of each build.
for lib in lib lib32; do
  export PKG_CONFIG_PATH=$prefix/$lib/pkgconfig
  [ "$(realpath "$(pkg-config --variable=libdir unorm8_bgr1)")" = "$prefix/$lib" ] ||
    fail "pkg-config gives the wrong folder for $lib"
done
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
read -ra flags <<<"$(pkg-config --cflags --libs unorm8_bgr1)"
g++ -std=c++17 -Wall -Wextra -Werror tests/package/calls.cpp "${flags[@]}" -o build/both/calls
LD_LIBRARY_PATH=$(pkg-config --variable=libdir unorm8_bgr1) build/both/calls ||
  fail "the tables are not where pkg-config says"

# GCC returns a 64-byte vector through memory, so it must refuse a four-wide read.
if message=$(g++ -std=c++17 -fsyntax-only -DFOUR_WIDE tests/package/calls.cpp "${flags[@]}" 2>&1) ||
  [[ $message != *four_wide_reads_need_clang_without_avx512* ]]; then
  fail "GCC should refuse a four-wide read, and said: $message"
fi
