#!/usr/bin/env bash
# Builds and installs the library under build/, builds the example against it, and runs that on the
# picture given as the argument, or on one of its own.
set -euo pipefail
if [ $# -gt 1 ]; then
  echo "usage: $0 [PICTURE]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  problem=
  if [ ! -e "$1" ]; then problem="there is no such file"
  elif [ -d "$1" ]; then problem="it is a folder"
  elif [ ! -r "$1" ]; then problem="permission denied"
  fi
  if [ -n "$problem" ]; then
    echo "$0: cannot read $1: $problem" >&2
    exit 1
  fi
fi
started_in=$PWD
picture=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
source scripts/packages.sh
need "${build_packages[@]}" "${example_packages[@]}"

cmake --preset release >/dev/null
build --preset release --target unorm8_bgr1
install_into build/release "$PWD/build/installed"
cmake -S examples -B build/example -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DUNORM8_BGR1_WERROR="${CI:-OFF}" \
  -DCMAKE_PREFIX_PATH="$PWD/build/installed" >/dev/null
build build/example

# From where it was started, so that the path it prints works there.
example=$PWD/build/example/contact_sheet
sheet=$(realpath --relative-to="$started_in" build/contact_sheet.png)
cd "$started_in"
"$example" "$sheet" "$picture"
