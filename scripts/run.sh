#!/usr/bin/env bash
# Set-up, an optimised build, then starts the Verdanis window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIS_TESTS=OFF -DVERDANIS_BENCH=OFF
cmake --build build -j "$(nproc)"
exec ./build/src/ui/verdanis "$@"
