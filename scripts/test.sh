#!/usr/bin/env bash
# Set-up, build and the whole test suite, under AddressSanitizer and UndefinedBehaviorSanitizer,
# with warnings as errors. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
bash scripts/check-format.sh
bash scripts/check-translations.sh

build=${VERDANIS_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVERDANIS_WERROR=ON -DVERDANIS_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The same build as a clone without the fixture folder runs it: skips, no failures.
bash scripts/test-no-fixtures.sh "$build"

# The fuzz targets, briefly and reproducibly: every seed once, then a fixed run from a fixed seed.
bash scripts/fuzz.sh --short
