#!/usr/bin/env bash
# Builds and runs the benchmark. Arguments go to Google Benchmark: --benchmark_filter=rotate, say.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need "${build_packages[@]}" "${benchmark_packages[@]}"

cmake --preset release -DUNORM8_BGR1_BENCHMARK=ON --log-level=WARNING
build --preset release --target benchmarks
grep -m 1 'model name' /proc/cpuinfo
# Debian's Google Benchmark is built without NDEBUG, and says so at every start. What it times is
# a whole picture a call, far longer than its own checks.
build/release/benchmarks/benchmarks --benchmark_min_time=0.01 --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true "$@" 2> >(grep -v 'Library was built as DEBUG' >&2)
