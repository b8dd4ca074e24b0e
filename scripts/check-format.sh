#!/usr/bin/env bash
# Fails when a tracked C++ source differs from .clang-format (Debian 12's clang-format, version 14).
# `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: every source follows .clang-format"
