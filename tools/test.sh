#!/usr/bin/env bash
# Builds Formicary with warnings as errors and runs every test.
# Usage: tools/test.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables (-g1) rather than full debug information: every stack trace still names its files
# and lines, and the tree compiles in about three quarters of the time, into a quarter of the disk.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DFORMICARY_WERROR=ON
cmake --build "$build" -j "$jobs"
# Twice as many tests as cores: the window tests keep to the game's clock whatever share of the
# cores they get (tests/app/window/CMakeLists.txt), so those beside them lose little.
ctest --test-dir "$build" --output-on-failure -j "$((jobs * 2))"
tools/check_install.sh "$build"
