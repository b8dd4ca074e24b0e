#!/usr/bin/env bash
# Tries the window under a real X server (Xvfb) the way a user's keyboard would: Ctrl+F and typing in
# the filter, Ctrl+Enter, Ctrl+Down, then a picture of the whole screen. Not part of the tests; for
# looking at the window with real key events, window manager-free.
#   scripts/x11-trial.sh [map] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

map=$(realpath "${1:-../shared/fixtures/maps/edemium/test.w3x}")
output=$(realpath -m "${2:-x11-trial.png}")
build=${VERDANIS_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target verdanis verdanis-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/cli/verdanis-cli" create "$work/trial.ktr" "$map" >/dev/null
# Settings and recovery copies of this trial stay in its own folder.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  "$0" "$1" &
  app=$!
  for _ in $(seq 50); do
    window=$(xdotool search --name "^Verdanis - " 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.2
  done
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key ctrl+f
  xdotool type --delay 60 "barbaric"
  sleep 0.3
  xdotool key ctrl+Down
  xdotool type --delay 30 "Typed under X"
  xdotool key ctrl+Return
  xdotool type --delay 30 "Next one"
  xdotool key ctrl+Down
  sleep 0.5
  import -window root "$2"
  kill "$app"
' "$(realpath "$build/src/ui/verdanis")" "$work/trial.ktr" "$output"
echo "wrote $output"
