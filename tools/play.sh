#!/usr/bin/env bash
# Builds Formicary and starts the game. Options are passed to the game, e.g.:
#   tools/play.sh --headless --seconds 10 --report -
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMICARY_TESTS=OFF -DFORMICARY_BENCH=OFF >/dev/null
cmake --build build -j "$jobs" --target formicary
exec build/src/app/formicary "$@"
