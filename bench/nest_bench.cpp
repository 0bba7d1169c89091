// The growing nest in the real game scene, headless: a size-3 colony in a nest of 40 pieces (the
// starting four and 36 built), the grid check behind one build panel, and the frames in which a
// closed piece is dug open (the dirt thrown out, the navigation tiles rebuilt).
// Run: build/bench/nest_bench  (figures: median, 99th percentile and worst frame in ms; the
// panel's check in µs)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_engine.hpp"
#include "frame_times.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"

namespace fm {
namespace {

using bench::Clock;
using bench::ms_since;
using bench::report_frames;

struct Nest {
    Build_Panel* panel;
    Nest_Info* info;
};

Nest nest_of(Engine& engine) {
    return {engine.scene().find_component<Build_Panel>(true), engine.scene().find_component<Nest_Info>()};
}

Build_Initiator* open_end(const SceneObject& piece) {
    Transform* t = piece.transform().find("Dock_out_1/Build_Starter");
    return t && t->object().active_in_hierarchy() ? t->object().get<Build_Initiator>() : nullptr;
}

// Grows the nest by `pieces` open pieces, each at the open end of the last, of the first type in
// a winding order that fits there.
void grow_nest(Engine& engine, int pieces) {
    Nest nest = nest_of(engine);
    engine.scene().find_component<Data_Manager>()->is_sandbox_mode = 1;
    const std::vector<int> order = {0, 1, 3, 0, 2, 4, 0, 2, 5, 3, 1, 0};
    Build_Initiator* at = open_end(*nest.info->chmaber_list[2]);
    for (int n = 0; n < pieces && at; ++n) {
        at->show_build_panel(*nest.panel);
        int kind = -1;
        for (std::size_t i = 0; i < order.size() && kind < 0; ++i) {
            const int k = order[(static_cast<std::size_t>(n) + i) % order.size()];
            if (nest.panel->fits(k)) kind = k;
        }
        if (kind < 0) break;
        nest.panel->selected_build_type(kind);
        engine.run_for(0.5);
        at = open_end(*nest.info->chmaber_list.back());
    }
    engine.scene().find_component<Data_Manager>()->is_sandbox_mode = 0;
    engine.scene().system<NavMeshWorld>()->wait_until_ready();
}

// A size-3 colony with the starting nest (range 0) or a nest of 40 pieces (range 36), a minute
// after the nest was built; then five minutes of game time, one frame per iteration.
void BM_ColonyFrameInNest(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    bench::start_new_game(engine, 3);
    engine.run_for(2.0);
    grow_nest(engine, static_cast<int>(state.range(0)));
    engine.run_for(60.0);
    bench::time_frames(state, engine);
    state.counters["pieces"] = static_cast<double>(nest_of(engine).info->chmaber_list.size());
}
BENCHMARK(BM_ColonyFrameInNest)->Arg(0)->Arg(36)->Iterations(18000)->Unit(benchmark::kMillisecond);

// Setting up the build panel at the open end of a nest of 40 pieces: every type's fit (its cell of
// the grid, the ground above it).
void BM_BuildPanelCheck(benchmark::State& state) {
    Engine engine(bench::quiet(11));
    bench::start_new_game(engine, 0);
    engine.run_for(2.0);
    grow_nest(engine, 36);
    Nest nest = nest_of(engine);
    Build_Initiator* at = open_end(*nest.info->chmaber_list.back());
    if (!at) {
        state.SkipWithError("the grown nest has no open end");
        return;
    }
    at->show_build_panel(*nest.panel);
    for (auto _ : state) nest.panel->configure_buttons();
    state.counters["pieces"] = static_cast<double>(nest.info->chmaber_list.size());
    state.counters["types"] = static_cast<double>(nest.panel->cave_types.size());
}
BENCHMARK(BM_BuildPanelCheck)->Unit(benchmark::kMicrosecond);

// A size-3 colony digs a closed hall open: a dig step every second (each throwing out 30 pieces
// of dirt) until both walls are through, and ten seconds after, while the tiles are rebuilt.
void BM_DigPieceOpen(benchmark::State& state) {
    std::vector<double> ms;
    double rebuild_ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine(bench::quiet(11));
        bench::start_new_game(engine, 3);
        engine.run_for(60.0);
        Nest nest = nest_of(engine);
        Build_Initiator* at = open_end(*nest.info->chmaber_list[2]);
        at->show_build_panel(*nest.panel);
        nest.panel->selected_build_type(5);
        engine.run_for(1.0);
        Chamber* hall = nest.info->chmaber_list.back()->get<Chamber>();
        engine.scene().system<NavMeshWorld>()->wait_until_ready();
        state.ResumeTiming();
        const NavMeshWorld& nav = *engine.scene().system<NavMeshWorld>();
        int frame = 0;
        const int after = 600;
        int left = after;
        bool busy = false;
        while (left > 0) {
            const auto t0 = Clock::now();
            if (++frame % 60 == 0 && !hall->rock.empty())
                if (DirtBlock* block = hall->rock[0] ? hall->rock[0]->get<DirtBlock>() : nullptr) block->grub();
            engine.step(Time::headless_frame);
            ms.push_back(ms_since(t0));
            // The frames that start a tile rebuild (reading the geometry) and that apply it.
            if (nav.is_busy() != busy) {
                busy = nav.is_busy();
                rebuild_ms = std::max(rebuild_ms, ms.back());
            }
            if (hall->rock.empty()) --left;
        }
        state.counters["dig_frames"] = frame;
    }
    report_frames(state, ms);
    state.counters["rebuild_frame_max_ms"] = rebuild_ms;
}
BENCHMARK(BM_DigPieceOpen)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace fm
