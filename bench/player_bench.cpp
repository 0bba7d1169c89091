// The player's ant in the real game scene (size 3), walking in circles among the colony: the
// movement's physics step and the record's per-frame step (taps, rays, focus, displays) alone.
// Run: build/bench/player_bench  (figures: time per step; targets 50 us and 100 us)

#include <benchmark/benchmark.h>

#include "bench_engine.hpp"
#include "engine/time.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"

namespace fm {
namespace {

struct WalkingPlayer {
    Engine engine{bench::quiet(5)};
    bench::CirclingThumb thumb;
    Player_Brain* brain = nullptr;

    WalkingPlayer() {
        engine.input().set_source(&thumb);
        bench::start_new_game(engine, 3);
        engine.run_for(30.0);
        SceneObject* o = engine.scene().find("player");
        brain = o ? o->get<Player_Brain>() : nullptr;
    }
    ~WalkingPlayer() { engine.input().set_source(nullptr); }
};

void BM_PlayerMovementStep(benchmark::State& state) {
    WalkingPlayer w;
    if (!w.brain) return state.SkipWithError("no player's ant in the scene");
    Player_Movement& mover = *w.brain->mover;
    for (auto _ : state) mover.fixed_update(Time::default_fixed_delta);
}
BENCHMARK(BM_PlayerMovementStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrameStep(benchmark::State& state) {
    WalkingPlayer w;
    if (!w.brain) return state.SkipWithError("no player's ant in the scene");
    Player_Brain& brain = *w.brain;
    for (auto _ : state) {
        brain.update(Time::headless_frame);
        state.PauseTiming();
        w.engine.step(Time::headless_frame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerFrameStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
