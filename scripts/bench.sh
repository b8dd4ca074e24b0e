#!/usr/bin/env bash
# Builds everything optimised and without sanitizers, then runs every benchmark. Not part of the
# tests. Extra arguments go to the Google Benchmark binaries (for example --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
# Tests stay on: the extraction benchmark packs its archive with the test archive helper.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=ON >/dev/null

google_benchmarks=(
  project_file_bench          # save and load of 100,000 entries against one buffered stream
)
own_benchmarks=(
  archive_bench               # two small files replaced in a 100 MB map and compacted, against cp
  build_bench                 # build with protection of a 100 MB map against cp of it
  string_list_fill_bench      # 100,000 rows into the string list, filled and scrolled
  string_list_filter_bench    # one keystroke in the filter line over 100,000 rows
)
cmake --build "$build" -j "$(nproc)" --target "${google_benchmarks[@]}" "${own_benchmarks[@]}" extract_bench update_bench check_bench memory_bench

export QT_QPA_PLATFORM=offscreen
for b in "${google_benchmarks[@]}"; do
  "$build/bench/$b" "$@"
done
for b in "${own_benchmarks[@]}"; do
  "$build/bench/$b"
done
# Extraction of the largest fixture scripts (JASS, then Lua) and trigger strings against reading them
# (5 rounds).
"$build/bench/extract_bench" 5
# Update of a translated 22,774-entry project to a new version against create (5 rounds).
"$build/bench/update_bench" 5
# The translation memory: 1,000,000 units, 1,000 lookups, the fill of the largest fixture project,
# a 100,000-unit TMX import and the file's size.
"$build/bench/memory_bench" 1000000 1000
# Checks of every entry of the largest fixture project (20 rounds), and the share of code-like
# literals in each fixture script.
"$build/bench/check_bench" 20
