#pragma once
// The headless runner: the game without a window, in fixed frames of 1/60 s, for tests,
// benchmarks and automated checks.

#include "app/options.hpp"

namespace fm::app {

// Runs the game as the options say; returns the process exit code.
int run_headless(const Options& options);

}  // namespace fm::app
