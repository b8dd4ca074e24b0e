#!/usr/bin/env bash
# The suite as a clone without ../shared/fixtures runs it: every test that needs a real map is
# skipped, naming the fixture, and none fails. Runs on the build scripts/test.sh made rather than
# building again: the tests take VERDANIS_FIXTURES_DIR from the environment, and ctest lists them
# afresh under it, so they see a missing folder as in a clone. Also fails when a test skips for a
# missing fixture without the label `fixtures` (the test's full name lacks "Fixture").
#   bash scripts/test-no-fixtures.sh [BUILD_DIR [CTEST_ARGS...]]
# BUILD_DIR: else VERDANIS_TEST_BUILD_DIR, else build-test. CTEST_ARGS (for example -L fixtures)
# narrow the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-${VERDANIS_TEST_BUILD_DIR:-build-test}}
shift || true
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "test-no-fixtures: no build in $build; run scripts/test.sh first" >&2
  exit 1
fi

export VERDANIS_FIXTURES_DIR=/nonexistent/verdanis-fixtures
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The test lists ctest makes when it runs (DISCOVERY_MODE PRE_TEST) are kept until the test program
# changes. Drop them, so that they are made under the missing folder, and again afterwards, so that
# the next run with the fixtures does not take the lists made without them.
mapfile -t lists < <(grep -rl --include='*_include.cmake' gtest_discover_tests_impl "$build" |
                     sed 's/_include\.cmake$/_tests.cmake/')
drop_lists() { rm -f "${lists[@]}"; }
drop_lists
trap drop_lists EXIT

status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || status=1

# Every test that skipped for a missing fixture carries the label `fixtures`.
log=$build/Testing/Temporary/LastTest.log
mapfile -t skipped < <(awk '/^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0 }
                            /needs the fixture / && name != "" { print name; name = "" }' "$log" | sort -u)
labelled=$(ctest --test-dir "$build" -N -L fixtures | sed -n 's/^ *Test *#[0-9]*: //p' | sort -u)
unlabelled=$(comm -23 <(printf '%s\n' "${skipped[@]}" | sed '/^$/d') <(printf '%s\n' "$labelled"))
if [[ -n $unlabelled ]]; then
  echo "test-no-fixtures: these tests need the fixtures but their names lack \"Fixture\", so they are not" >&2
  echo "labelled \`fixtures\`:" >&2
  printf '  %s\n' $unlabelled >&2
  status=1
fi
echo "test-no-fixtures: ${#skipped[@]} tests skipped for a missing fixture"
exit $status
