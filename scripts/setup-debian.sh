#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Verdanis needs.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libstorm-dev zlib1g-dev libbz2-dev
  qt6-base-dev libgl-dev
  qt6-l10n-tools qt6-tools-dev     # lupdate, lrelease and their CMake functions (cmake/Translations.cmake)
  qt6-translations-l10n            # Qt's own texts (dialog buttons, file dialogs) in the window's languages
  python3                          # scripts/update-translations.py
  libgettextpo-dev gettext libxml2-dev
  libsqlite3-dev                   # the translation memory (src/memory)
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev
  clang-format                     # scripts/check-format.sh
  xvfb xauth fonts-dejavu-core
  fonts-wqy-microhei               # Chinese glyphs for the window's pictures (docs/languages.png)
  xdotool imagemagick              # scripts/x11-trial.sh: real key presses and a screen picture
  # scripts/test-windows.sh: the core cross-built for 64-bit Windows and run under Wine
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 googletest locales
)

# Wine takes the Windows code page from the locale: Chinese (936), Russian (1251) and Western (1252).
locales=(zh_CN.UTF-8 ru_RU.UTF-8 en_US.UTF-8)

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

missing_locales=()
available=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf8/utf-8/')
for l in "${locales[@]}"; do
  grep -qx "$(tr '[:upper:]' '[:lower:]' <<<"$l")" <<<"$available" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing locales (${missing_locales[*]}); run this script as root" >&2
    exit 1
  fi
  for l in "${missing_locales[@]}"; do
    localedef -i "${l%%.*}" -f UTF-8 "$l"
  done
fi
