// A whole colony living its life in the real game scene, headless: the cost of one frame of
// simulation, and whether memory stays put over an hour of game time.
// Run: build/bench/colony_bench  (figures: median and 99th percentile frame in ms, memory ratio)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <unistd.h>

#include "bench_engine.hpp"

namespace fm {
namespace {

// A new game of that size, its world built and its ants out.
void start_colony(Engine& engine, int size) {
    bench::start_new_game(engine, size);
    engine.run_for(60.0);
}

// Resident memory now, in MB, from /proc (the peak would hide a later fall).
double current_rss_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void report_frames(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
    state.counters["max_ms"] = ms.back();
}

// Ten minutes of game time at size 3, one frame per iteration.
void BM_ColonyFrame(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    start_colony(engine, 3);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Time::headless_frame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    report_frames(state, ms);
}
BENCHMARK(BM_ColonyFrame)->Iterations(36000)->Unit(benchmark::kMillisecond);

// The same with the player's ant walking among the colony.
void BM_ColonyFrameWithPlayerWalking(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    bench::CirclingThumb thumb;
    engine.input().set_source(&thumb);
    start_colony(engine, 3);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Time::headless_frame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    engine.input().set_source(nullptr);
    report_frames(state, ms);
}
BENCHMARK(BM_ColonyFrameWithPlayerWalking)->Iterations(36000)->Unit(benchmark::kMillisecond);

// An hour of game time at size 3: memory after the hour against memory after ten minutes.
void BM_ColonyHour(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine(bench::quiet(11));
        start_colony(engine, 3);
        engine.run_for(540.0);
        const double at_ten_minutes = current_rss_mb();
        engine.run_for(3000.0);
        const double at_an_hour = current_rss_mb();
        state.counters["rss_10min_mb"] = at_ten_minutes;
        state.counters["rss_60min_mb"] = at_an_hour;
        state.counters["rss_ratio"] = at_an_hour / at_ten_minutes;
    }
}
BENCHMARK(BM_ColonyHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace fm
