#!/usr/bin/env bash
# Builds Formicary with warnings as errors and runs every test.
# Usage: tools/test.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMICARY_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
tools/check_install.sh "$build"
