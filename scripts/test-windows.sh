#!/usr/bin/env bash
# The core on 64-bit Windows: cross-builds src/platform, src/archive and src/project with their
# GoogleTest suites using mingw-w64 and runs them under Wine, then runs the code-page and file-name
# cases once more under a Chinese (936), a Russian (1251) and a Western (1252) system code page.
# Also compiles, without linking, every file of src/exchange and src/cli that does not need libxml2
# or libgettextpo, so that an operating-system header outside src/platform breaks the build.
# StormLib is built from ../shared/deps into the build folder once and kept there between runs, as
# is the Wine prefix. Everything is built at -O1: the suites need no faster code, and the step has to
# stay within minutes on a small machine. (At -O0 mingw-w64's static libstdc++ and the tests both
# define std::type_info::operator==, and the link fails.) Every Wine run has a time limit, so that a process that
# stalls under Wine fails the run instead of holding it. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

build=${VERDANIS_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
deps_dir=${VERDANIS_DEPS_DIR:-$PWD/../shared/deps}
fixtures=${VERDANIS_FIXTURES_DIR:-$PWD/../shared/fixtures}
started=$SECONDS

# StormLib 9.22 with wide-character (UNICODE) paths. Only its "storm" target builds with mingw-w64.
stormlib_archive=$deps_dir/StormLib-9.22.tar.gz
if [[ ! -f $stormlib_archive ]]; then
  # As a clone without the fixtures skips the tests of real maps: without StormLib's source there is
  # no Windows build to run, and that is said rather than failed half-way.
  echo "test-windows: skipped: no StormLib source at $stormlib_archive (set VERDANIS_DEPS_DIR)"
  exit 0
fi
stormlib=$build/stormlib
stamp=$(sha256sum "$stormlib_archive" | cut -d' ' -f1)-$(sha256sum "$toolchain" | cut -d' ' -f1)
if [[ ! -f $stormlib/lib/libstorm.a || $(cat "$stormlib/stamp" 2>/dev/null) != "$stamp" ]]; then
  rm -rf "$stormlib" "$build/stormlib-src" "$build/stormlib-build"
  mkdir -p "$build/stormlib-src" "$stormlib/lib" "$stormlib/include"
  tar -xzf "$stormlib_archive" -C "$build/stormlib-src" --strip-components=1
  cmake -S "$build/stormlib-src" -B "$build/stormlib-build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_C_FLAGS="-O1 -DUNICODE -D_UNICODE -w" \
    -DCMAKE_CXX_FLAGS="-O1 -DUNICODE -D_UNICODE -w" >/dev/null
  cmake --build "$build/stormlib-build" --target storm -j 2
  cp "$build/stormlib-build/libstorm.a" "$stormlib/lib/"
  cp "$build/stormlib-src/src/StormLib.h" "$build/stormlib-src/src/StormPort.h" "$stormlib/include/"
  echo "$stamp" >"$stormlib/stamp"
  rm -rf "$build/stormlib-src" "$build/stormlib-build"
fi
echo "test-windows: StormLib ready after $((SECONDS - started)) s"

# One Wine prefix inside the build folder, started once; no display is needed or used.
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
# Debian installs wine64 and wineserver there when the "wine" wrapper package is absent.
export PATH=/usr/lib/wine:$PATH
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  timeout 600 wine64 wineboot --init </dev/null >/dev/null 2>&1
  timeout 300 wineserver --wait
fi
echo "test-windows: Wine prefix ready after $((SECONDS - started)) s"

# The fixtures as Wine sees them: the Unix root is drive Z:.
core=$build/core
cmake -S . -B "$core" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DVERDANIS_WERROR=ON -DVERDANIS_CORE_ONLY=ON -DVERDANIS_GUI=OFF -DVERDANIS_BENCH=OFF \
  -DVERDANIS_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DSTORMLIB_LIBRARY="$stormlib/lib/libstorm.a" -DSTORMLIB_INCLUDE_DIR="$stormlib/include" \
  -DVERDANIS_TEST_STORMLIB="$stormlib/lib/libstorm.a" -DVERDANIS_TEST_STORMLIB_INCLUDE="$stormlib/include" \
  -DVERDANIS_FIXTURES_DIR="Z:$(realpath -m "$fixtures")" >/dev/null
cmake --build "$core" -j 2
echo "test-windows: built after $((SECONDS - started)) s"

# One Wine server for the whole run, and one test process at a time: Wine processes starting side by
# side on a loaded machine were seen to stall for minutes. No suite takes a minute; the limit turns a
# stall into a failure. No test reads the console: its input is empty.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's own services (services.exe, winedevice.exe ...) start with the first Windows process of a
# server and live as long as it. Started by a test, they inherit its output and ctest waits for that
# to close until the time limit: the run then "hangs" in whichever suite comes first. They are started
# here, away from any test's output.
timeout 300 wine64 wineboot </dev/null >/dev/null 2>&1
ctest --test-dir "$core" --output-on-failure -j 1 --timeout 300 </dev/null
echo "test-windows: suites passed after $((SECONDS - started)) s"

# File names and code-page conversion once more under the system code pages that matter: Wine takes
# the ANSI code page from the locale's country and language, while its UTF-8 character set keeps any
# name on the Unix side.
for page in zh_CN.UTF-8:936 ru_RU.UTF-8:1251 en_US.UTF-8:1252; do
  echo "test-windows: system code page ${page#*:} ($page)"
  for suite in project/windows_file_tests project/text_conversion_tests; do
    LC_ALL=${page%%:*} VERDANIS_EXPECTED_ACP=${page#*:} timeout 300 wine64 "$core/tests/$suite.exe" \
      --gtest_brief=1 </dev/null || { echo "test-windows: $suite failed under ${page%%:*}" >&2; exit 1; }
  done
done
echo "test-windows: code pages passed after $((SECONDS - started)) s"

# The layers above the core, which this build cannot link (no libxml2 or libgettextpo for mingw):
# each file that needs neither is compiled on its own, so that a system header or call outside
# src/platform fails here.
# A file needs them when it includes them, or includes a header of src/exchange that does.
needs='#include <(libxml/|gettext-po\.h)'
for header in $(grep -lE "$needs" src/exchange/*.h); do
  needs+="|#include \"exchange/$(basename "$header" | sed 's/\./\\./g')\""
done
portable=()
for file in src/exchange/*.cpp src/cli/*.cpp; do
  grep -qE "$needs" "$file" || portable+=("$file")
done
printf '%s\0' "${portable[@]}" | xargs -0 -P 2 -I{} sh -c \
  'x86_64-w64-mingw32-g++-posix -std=c++23 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -Isrc -I"$1/generated" "$2" \
     || { echo "test-windows: $2 does not compile for Windows" >&2; exit 1; }' sh "$core" {}
echo "test-windows: done in $((SECONDS - started)) s"
