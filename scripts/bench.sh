#!/usr/bin/env bash
# An optimised build of the benchmarks, then each of them. Figures go to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_GUI=OFF -DVERDANIS_TESTS=OFF -DVERDANIS_BENCH=ON
cmake --build "$build" -j 2 --target build_bench

# Build with protection of a 100 MB map against cp of it.
"$build/bench/build_bench" 100 5
