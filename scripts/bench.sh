#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, then runs them. Not part of the tests.
# Extra arguments go to every benchmark (for example --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=OFF >/dev/null

benchmarks=(
  project_file_bench
  string_list_fill_bench
)
cmake --build "$build" -j 2 --target "${benchmarks[@]}"
for b in "${benchmarks[@]}"; do
  QT_QPA_PLATFORM=offscreen "$build/bench/$b" "$@"
done
