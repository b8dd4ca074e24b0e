#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window with a project created from a real fixture map, a few
# rows translated and the list filtered, rendered offscreen (no display needed).
#   scripts/screenshot.sh [map]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

map=${1:-../shared/fixtures/maps/crainax-lh/testfile.w3x}
# The benchmarks' optimised build, configured the same way, so neither script undoes the other's.
build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target verdanis-screenshot

QT_QPA_PLATFORM=offscreen "$build/src/ui/verdanis-screenshot" "$(realpath "$map")" docs/screenshot.png
echo "wrote docs/screenshot.png"
