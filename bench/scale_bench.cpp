// The game with many more ants than a new game has: a size-3 colony grown to 1,000 ... 10,000 ants,
// either all on the apron in front of the entrance (crowded) or spread over the scouts' range and
// the nest (scattered). Each run times every frame from the moment the ants are added, the crowded
// start included.
// Run: build/bench/scale_bench  (figures: mean, median, 99th percentile and worst frame in ms,
// resident memory in MB at the end, and `exponent`: how the frame cost grows with the number of
// ants against the size-3 colony alone, 1 for a cost per ant that stays flat). At the end, too:
// `nav_agents`, the ants and insects walking with navigation agents, and `lone_agents`, those of
// them the crowd steered without avoidance in the last frame, with nothing near.
// FORMICARY_SCALE_SECONDS sets the game time of each run (default 600); run one case alone with
// --benchmark_filter for a memory figure free of the cases before it.
// BM_Close times leaving such a game after a few seconds of play, both ways a scene ends: back to
// the menu (`to_menu_ms`, the scene's objects go while the engine stays) and closing the engine
// (`close_ms`, the headless run's end), each over a game of its own.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include "bench_engine.hpp"
#include "colony/ant_colony.hpp"
#include "content/extra_ants.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "frame_times.hpp"
#include "persistence/loader.hpp"
#include "resident_memory.hpp"

namespace fm {
namespace {

int game_seconds() {
    const char* s = std::getenv("FORMICARY_SCALE_SECONDS");
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? v : 600;
}

const std::int64_t frames = static_cast<std::int64_t>(game_seconds()) * 60;

std::size_t ant_count(Engine& engine) {
    const Loader* loader = engine.scene().find_component<Loader>();
    const AntColony* colony = loader ? loader->colony.get() : nullptr;
    return colony ? colony->fouragier_ant.size() + colony->nest_ant.size() : 0;
}

// A size-3 game whose world stands, grown to `ants` ants.
void start_game(Engine& engine, int ants, content::AntSpread spread) {
    bench::start_new_game(engine, 3);
    engine.run_for(3.0);
    const int more = ants - static_cast<int>(ant_count(engine));
    if (more > 0) content::add_colony_ants(engine.scene(), more, spread);
}

double mean_of(const std::vector<double>& ms) {
    return std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
}

// The size-3 colony alone, timed once over the same span: the reference of every exponent.
struct Reference {
    double ants = 0.0;
    double mean_ms = 0.0;
};
const Reference& reference() {
    static const Reference r = [] {
        Engine engine(bench::quiet(11));
        start_game(engine, 0, content::AntSpread::everywhere);
        std::vector<double> ms;
        for (std::int64_t i = 0; i < frames; ++i) {
            const auto t0 = bench::Clock::now();
            engine.step(Time::headless_frame);
            ms.push_back(bench::ms_since(t0));
        }
        return Reference{static_cast<double>(ant_count(engine)), mean_of(ms)};
    }();
    return r;
}

void run(benchmark::State& state, content::AntSpread spread) {
    const Reference& base = reference();
    Engine engine(bench::quiet(11));
    start_game(engine, static_cast<int>(state.range(0)), spread);
    const double ants = static_cast<double>(ant_count(engine));
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        engine.step(Time::headless_frame);
        ms.push_back(bench::ms_since(t0));
    }
    const double mean = mean_of(ms);
    bench::report_frames(state, ms);
    state.counters["ants"] = ants;
    state.counters["rss_mb"] = bench::current_rss_mb();
    state.counters["exponent"] = std::log(mean / base.mean_ms) / std::log(ants / base.ants);
    state.counters["ref_mean_ms"] = base.mean_ms;
    const NavMeshWorld& navigation = NavMeshWorld::of(engine.scene());
    state.counters["nav_agents"] = static_cast<double>(navigation.agent_count());
    state.counters["lone_agents"] = static_cast<double>(navigation.lone_agents());
}

void BM_Crowded(benchmark::State& state) { run(state, content::AntSpread::entrance); }
void BM_Scattered(benchmark::State& state) { run(state, content::AntSpread::everywhere); }

// A game of `ants` scattered ants played for two seconds, ready to be left.
std::unique_ptr<Engine> played_game(int ants) {
    auto engine = std::make_unique<Engine>(bench::quiet(11));
    start_game(*engine, ants, content::AntSpread::everywhere);
    engine->run_for(2.0);
    return engine;
}

void BM_Close(benchmark::State& state) {
    const int ants = static_cast<int>(state.range(0));
    double to_menu_ms = 0.0, close_ms = 0.0;
    for (auto _ : state) {
        std::unique_ptr<Engine> engine = played_game(ants);
        auto t0 = bench::Clock::now();
        engine->load_scene_now(content::menu_scene);
        to_menu_ms = bench::ms_since(t0);
        engine.reset();

        engine = played_game(ants);
        t0 = bench::Clock::now();
        engine.reset();
        close_ms = bench::ms_since(t0);
        state.SetIterationTime((to_menu_ms + close_ms) / 1000.0);
    }
    state.counters["to_menu_ms"] = to_menu_ms;
    state.counters["close_ms"] = close_ms;
}

BENCHMARK(BM_Crowded)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Iterations(frames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scattered)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Iterations(frames)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Close)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
