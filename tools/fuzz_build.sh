#!/usr/bin/env bash
# Builds the saved-game reader's libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own (tools/fuzz.sh runs it).
# Usage: tools/fuzz_build.sh [build folder]   (default: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)
# -O1 keeps the sanitizers' reports exact and builds fast; asserts stay on (no NDEBUG).
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DFORMICARY_SANITIZE=ON -DFORMICARY_FUZZ=ON -DFORMICARY_WERROR=ON -DFORMICARY_TESTS=OFF -DFORMICARY_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target save_reader_fuzz
