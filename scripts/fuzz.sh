#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them.
#   scripts/fuzz.sh SECONDS [TARGET...]  fuzz each target for SECONDS (all targets when none named);
#                                        new inputs go to $build/corpus/TARGET, findings to
#                                        $build/findings/TARGET; crashes are kept going past (-fork)
#   scripts/fuzz.sh --short [TARGET...]  what scripts/test.sh runs: every seed of fuzz/corpus once,
#                                        then a fixed number of runs from a fixed seed, so that the
#                                        same code gives the same result; fails on any finding
# Seeds: fuzz/corpus/TARGET, and for the archive the small real maps of the fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:?usage: scripts/fuzz.sh SECONDS|--short [TARGET...]}
shift
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(archive_fuzzer map_text_fuzzer project_reader_fuzzer po_reader_fuzzer csv_reader_fuzzer)
fi

clang=${VERDANIS_FUZZ_CLANG:-clang++-16}
build=${VERDANIS_FUZZ_BUILD_DIR:-build-fuzz}
fixtures=${VERDANIS_FIXTURES_DIR:-$root/../shared/fixtures}

# VERDANIS_FUZZ_SKIP_BUILD=1 runs what is built, so that two runs may share one build.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ -z ${VERDANIS_FUZZ_SKIP_BUILD:-} ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DVERDANIS_FUZZ=ON -DVERDANIS_GUI=OFF -DVERDANIS_TESTS=OFF -DVERDANIS_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"
fi

# The PO parser's own small leaks are exempt (the exemption in its code is for g++ builds).
# Set here whatever the caller set (scripts/test.sh sets the tests' own list).
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp:print_suppressions=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

seeds() { # the seed folders of a target
  local target=$1 extra=$build/seeds/$target
  echo "$root/fuzz/corpus/$target"
  if [[ $target == archive_fuzzer && -d $fixtures ]]; then
    mkdir -p "$extra"
    cp -f "$fixtures/maps/edemium/test.w3x" "$fixtures/maps/crainax-lh/testtest.w3m" "$extra/" 2>/dev/null || true
    echo "$extra"
  fi
}

# Each target's inputs stay small enough for many runs a second; the archive needs whole maps.
max_len() {
  case $1 in
    archive_fuzzer) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  mapfile -t dirs < <(seeds "$target")
  findings=$build/findings/$target
  mkdir -p "$findings"
  common=(-max_len="$(max_len "$target")" -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  if [[ $mode == --short ]]; then
    # New inputs go to a scratch folder named first, never into the seeds of the repository.
    scratch=$build/short/$target
    rm -rf "$scratch" && mkdir -p "$scratch"
    # The PO reader goes through a file and GNU gettext's parser, some 20 runs a second.
    runs=3000
    [[ $target == po_reader_fuzzer ]] && runs=300
    echo "== $target: seeds, then $runs runs from seed 1"
    "$binary" "${common[@]}" -runs=0 "$scratch" "${dirs[@]}" >"$build/$target.short.log" 2>&1 || status=1
    "$binary" "${common[@]}" -seed=1 -runs=$runs "$scratch" "${dirs[@]}" >>"$build/$target.short.log" 2>&1 ||
      status=1
    tail -n 2 "$build/$target.short.log"
  else
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    echo "== $target: $mode s"
    nice -n 10 "$binary" "${common[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$mode" -print_final_stats=1 "$corpus" "${dirs[@]}" 2>&1 | tee "$build/$target.log" | tail -n 25 || status=1
    found=$(find "$findings" -type f | wc -l)
    echo "== $target: $found finding(s) in $findings"
    ((found == 0)) || status=1
  fi
done
exit $status
