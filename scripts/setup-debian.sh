#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Verdanis needs.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libstorm-dev zlib1g-dev libbz2-dev
  qt6-base-dev libgl-dev
  libgettextpo-dev gettext libxml2-dev
  libsqlite3-dev                   # the translation memory (src/memory)
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev
  xvfb xauth fonts-dejavu-core
  xdotool imagemagick              # scripts/x11-trial.sh: real key presses and a screen picture
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing packages (${missing[*]}); run this script as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
