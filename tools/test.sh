#!/usr/bin/env bash
# Builds Formicary with warnings as errors and runs every test.
# Usage: tools/test.sh [build folder] [cmake options...]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMICARY_WERROR=ON "${@:2}"
cmake --build "$build" -j "$jobs"
# Twice as many tests as cores: the window tests keep to the game's clock whatever share of the
# cores they get (tests/app/window/CMakeLists.txt), so those beside them lose little.
ctest --test-dir "$build" --output-on-failure -j "$((jobs * 2))"
tools/check_install.sh "$build"
