#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, then runs them. Not part of the tests.
# Extra arguments go to every benchmark (for example --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=OFF -DVERDANIS_GUI=OFF >/dev/null

benchmarks=(
  project_file_bench
  archive_bench
  build_bench # build with protection of a 100 MB map against cp of it
)
cmake --build "$build" -j 2 --target "${benchmarks[@]}"
for b in "${benchmarks[@]}"; do
  "$build/bench/$b" "$@"
done

# Extraction packs its archive with the test archive helper, so it needs a build with tests.
cmake -S . -B "$build-tests" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=ON -DVERDANIS_GUI=OFF >/dev/null
cmake --build "$build-tests" -j 2 --target extract_bench
"$build-tests/bench/extract_bench" 5
