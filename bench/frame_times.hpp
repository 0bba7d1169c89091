#pragma once
// Frame times of a benchmark: one game frame per iteration, reported as mean, median, 99th
// percentile and worst frame in ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "engine/engine.hpp"
#include "engine/time.hpp"

namespace fm::bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

inline void report_frames(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
    state.counters["max_ms"] = ms.back();
}

// Steps one headless frame per iteration of the state and reports their times.
inline void time_frames(benchmark::State& state, Engine& engine) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.step(Time::headless_frame);
        ms.push_back(ms_since(t0));
    }
    report_frames(state, ms);
}

}  // namespace fm::bench
