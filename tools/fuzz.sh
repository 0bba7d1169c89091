#!/usr/bin/env bash
# Fuzzes the saved-game reader: builds its libFuzzer target (tools/fuzz_build.sh) and runs it for
# a number of seconds, seeded with the saved games of tests/data/saves and the damaged files of
# tests/data/damaged_saves (earlier finds among them).
# Usage: tools/fuzz.sh [SECONDS] [build folder]   (defaults: 60, build-fuzz)
# The corpus the run grows stays in <build>/corpus; a failing input is written to <build>/finds/
# and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
seconds=${1:-60}
build=${2:-build-fuzz}
tools/fuzz_build.sh "$build"
mkdir -p "$build/corpus" "$build/finds"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/.ci/lsan-suppressions.txt" \
  "$build/tests/fuzz/save_reader_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
  -dict=tests/fuzz/save_reader.dict -artifact_prefix="$build/finds/" \
  "$build/corpus" tests/data/saves tests/data/damaged_saves
