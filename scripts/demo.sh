#!/usr/bin/env bash
# Builds and installs the library under build/, builds the example against it, and runs that on the
# picture given as the argument, or on one of its own.
set -euo pipefail
picture=${1:+$(realpath -m "$1")}
cd "$(dirname "$0")/.."
source scripts/packages.sh
need "${build_packages[@]}" "${example_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target unorm8_bgr1
cmake --install build/release --prefix "$PWD/build/installed" >/dev/null
cmake -S examples -B build/example -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DUNORM8_BGR1_WERROR="${CI:-OFF}" \
  -DCMAKE_PREFIX_PATH="$PWD/build/installed" >/dev/null
cmake --build build/example
build/example/contact_sheet build/contact_sheet.png "$picture"
