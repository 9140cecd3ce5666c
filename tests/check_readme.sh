#!/usr/bin/env bash
# Run from the top of the project, after the release and release32 builds. Builds the README's first
# code into a main at both pointer sizes, as a host author would, and runs it on a processor of each
# level: every run takes that level's tables and reads the same bits. Without the library it says
# why, and exits with an error: not by a signal.
set -euo pipefail
out=build/readme
mkdir -p $out
fail() {
  echo "$*"
  exit 1
}

# The first C++ block: its includes go above the main, and the rest into it.
awk '/^```cpp$/ && !seen { inside = seen = 1; next } inside && /^```$/ { inside = 0 } inside' \
  README.md >$out/code.cpp
awk 'FNR == NR { code[++n] = $0; next }
  /^@README_(INCLUDES|CODE)@$/ {
    for (i = 1; i <= n; ++i) if ((code[i] ~ /^(#include|using )/) == ($0 ~ /INCLUDES/)) print code[i]
    next
  }
  { print }' $out/code.cpp tests/readme_host.cpp.in >$out/host.cpp

# By the system's compiler, in the standard that the headers ask for.
compile() { c++ -std=c++17 -Wall -Wextra -Werror -Iinclude -Ihost "$@" $out/host.cpp host/host.cpp -ldl; }
compile -o $out/host64
compile -m32 -msse2 -o $out/host32

# Runs build $1's host with its library in reach, expecting the tables of level $2 (any, if empty).
runs() {
  local build=$1 level=$2
  shift 2
  LD_LIBRARY_PATH=build/$build "$@" >$out/run.txt 2>$out/run.log ||
    fail "$* exited with $?, and said: $(cat $out/run.log)"
  [ -z "$level" ] || [ "$(head -1 $out/run.txt)" = "$level" ] ||
    fail "$* took the $(head -1 $out/run.txt) tables, not $level"
  if [ -e $out/row.txt ]; then
    tail -n +2 $out/run.txt | cmp -s - $out/row.txt || fail "$* read other bits"
  else
    tail -n +2 $out/run.txt >$out/row.txt
  fi
}
rm -f $out/row.txt
runs release "" $out/host64
runs release SSE3 qemu-x86_64 -cpu qemu64 $out/host64
runs release SSE41 qemu-x86_64 -cpu Penryn $out/host64
runs release AVX10 qemu-x86_64 -cpu SandyBridge $out/host64
runs release32 SSE3 qemu-i386 -cpu coreduo $out/host32
runs release32 SSE41 qemu-i386 -cpu Penryn $out/host32
runs release32 AVX10 qemu-i386 -cpu SandyBridge $out/host32

# Runs host $1 by the loader and emulator that follow, with the loader's cache off, so that a copy
# installed in /usr/local cannot stand in for the missing library.
lacks() {
  local host=$1 message status=0
  shift
  message=$(env -u LD_LIBRARY_PATH "$@" --inhibit-cache "$host" 2>&1) || status=$?
  if ((status == 0 || status >= 128)) ||
    [[ $message != *"libunorm8_bgr1.so.1: cannot open shared object file"* ]]; then
    fail "without the library, $host exited with $status and said: $message"
  fi
}
lacks $out/host64 /lib64/ld-linux-x86-64.so.2
lacks $out/host32 qemu-i386 /lib/ld-linux.so.2
