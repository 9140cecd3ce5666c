#!/usr/bin/env bash
# Builds the library three ways and tests each; then checks the example, the benchmark,
# the format and the lint.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need "${build_packages[@]}" "${test_packages[@]}" "${example_packages[@]}" "${benchmark_packages[@]}"

jobs=$(nproc)
step() { printf '\n== %s\n' "$*"; }

for preset in release sanitize release32; do
  step "$preset"
  cmake --preset "$preset" -DUNORM8_BGR1_TESTS=ON -DUNORM8_BGR1_WERROR="${CI:-OFF}" >/dev/null
  build --preset "$preset"
  ctest --preset "$preset" --parallel "$jobs"
done

step "example, against the installed library"
scripts/demo.sh
tests/check_example.sh

step "both builds installed in one prefix, as CMake and pkg-config find them"
tests/check_package.sh

step "the README's first code, at both pointer sizes and on a processor of each level"
tests/check_readme.sh

step "benchmark: one pass, to see that it runs and that the pictures agree"
# Its start-up lines and its tables go to the log, and the log's end shows if it fails.
log=build/release/benchmark.log
scripts/benchmark.sh --benchmark_min_time=0 --benchmark_repetitions=1 >"$log" 2>&1 || {
  tail -n 20 "$log"
  echo "The benchmark failed. The end of $log is above."
  exit 1
}

step "format and lint"
find benchmarks examples host include src tests -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror
# clang-tidy counts the warnings that it was told to leave out, and says so.
quiet() { "$@" 2>&1 | { grep -Ev 'warnings? generated\.$' || true; }; }
quiet xargs -n 1 -P "$jobs" clang-tidy --quiet -p build/release < <(find benchmarks host src tests -name '*.cpp')
quiet clang-tidy --quiet -p build/example examples/*.cpp

step "all passed"
