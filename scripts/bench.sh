#!/usr/bin/env bash
# Builds the benchmarks optimised, without sanitizers, and runs them. Figures, not pass or fail.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=OFF -DVERDANIS_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target string_list_fill_bench

QT_QPA_PLATFORM=offscreen "$build/bench/string_list_fill_bench" 100000
