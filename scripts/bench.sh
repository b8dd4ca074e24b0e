#!/usr/bin/env bash
# An optimised build of the benchmarks, then every benchmark in turn. Figures go to stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_BENCH=ON -DVERDANIS_TESTS=ON
cmake --build "$build" --target verdanis_benchmarks -j "$(nproc)"

for bench in "$build"/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
