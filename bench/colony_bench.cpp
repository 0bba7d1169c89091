// A whole colony living its life in the real game scene, headless: the cost of one frame of
// simulation, and whether memory stays put over an hour of game time.
// Run: build/bench/colony_bench  (figures: median and 99th percentile frame in ms, memory ratio)

#include <benchmark/benchmark.h>

#include "bench_engine.hpp"
#include "frame_times.hpp"
#include "resident_memory.hpp"

namespace fm {
namespace {

// A new game of that size, its world built and its ants out.
void start_colony(Engine& engine, int size) {
    bench::start_new_game(engine, size);
    engine.run_for(60.0);
}

// Ten minutes of game time at size 3, one frame per iteration.
void BM_ColonyFrame(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    start_colony(engine, 3);
    bench::time_frames(state, engine);
}
BENCHMARK(BM_ColonyFrame)->Iterations(36000)->Unit(benchmark::kMillisecond);

// The same with the player's ant walking among the colony.
void BM_ColonyFrameWithPlayerWalking(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    bench::CirclingThumb thumb;
    engine.input().set_source(&thumb);
    start_colony(engine, 3);
    bench::time_frames(state, engine);
    engine.input().set_source(nullptr);
}
BENCHMARK(BM_ColonyFrameWithPlayerWalking)->Iterations(36000)->Unit(benchmark::kMillisecond);

// An hour of game time at size 3: memory after the hour against memory after ten minutes.
void BM_ColonyHour(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine(bench::quiet(11));
        start_colony(engine, 3);
        engine.run_for(540.0);
        const double at_ten_minutes = bench::current_rss_mb();
        engine.run_for(3000.0);
        const double at_an_hour = bench::current_rss_mb();
        state.counters["rss_10min_mb"] = at_ten_minutes;
        state.counters["rss_60min_mb"] = at_an_hour;
        state.counters["rss_ratio"] = at_an_hour / at_ten_minutes;
    }
}
BENCHMARK(BM_ColonyHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace fm
