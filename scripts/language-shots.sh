#!/usr/bin/env bash
# Pictures of the window in every language, for looking at long texts: under a real X server (Xvfb)
# with a window manager (openbox), a project made from a fixture map open, the system's language set
# through LANGUAGE as a user's desktop sets it. Writes one picture per language and scale into
# OUTDIR and docs/languages.png, the four translations side by side at 1280x800.
#   scripts/language-shots.sh [map] [outdir]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

map=$(realpath "${1:-../shared/fixtures/maps/edemium/test.w3x}")
outdir=$(realpath -m "${2:-language-shots}")
mkdir -p "$outdir"
build=${VERDANIS_SHOTS_BUILD_DIR:-${VERDANIS_BENCH_BUILD_DIR:-build-bench}}
# An existing build is used as it is configured (VERDANIS_SHOTS_BUILD_DIR=build-test, say).
[[ -f $build/CMakeCache.txt ]] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target verdanis verdanis-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/cli/verdanis-cli" create "$work/shots.ktr" "$map" >/dev/null

shoot() { # language scale width height picture
    # Settings of each run stay in its own folder, so no run remembers another's window place.
    local home=$work/home-$1-$2
    mkdir -p "$home"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data LANGUAGE=$1 LANG=C.UTF-8 \
        QT_SCALE_FACTOR=$2 xvfb-run -a -s "-screen 0 ${3}x${4}x24" bash -c '
      set -euo pipefail
      openbox >/dev/null 2>&1 &
      sleep 0.5
      "$0" "$1" &
      app=$!
      for _ in $(seq 100); do
        window=$(xdotool search --name "^Verdanis - " 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.2
      done
      # The largest the window manager gives, as a user would have it.
      xdotool windowsize --sync "$window" 100% 100% || true
      sleep 1
      import -window root "$2"
      kill "$app"
    ' "$(realpath "$build/src/ui/verdanis")" "$work/shots.ktr" "$5"
    echo "wrote $5"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for language in ${VERDANIS_SHOT_LANGUAGES:-en de pt_BR ru zh_CN}; do
    shoot "$language" 1 1280 800 "$outdir/$language.png"
    shoot "$language" 2 2560 1600 "$outdir/$language-200.png"
done

if [[ -z ${VERDANIS_SHOT_LANGUAGES:-} ]]; then
    montage "$outdir"/{de,pt_BR,ru,zh_CN}.png -tile 2x2 -geometry +4+4 -background '#808080' docs/languages.png
    echo "wrote docs/languages.png"
fi
