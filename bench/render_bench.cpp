// What the window's per-frame work costs on the CPU side, without a GPU: the one pass over a
// scene of ant models, posing the ants that were drawn, the poses' cost in a headless run, and
// building ImGui's draw lists for the player's canvas (target: 1 ms a frame).
// Run: build/bench/render_bench

#include <benchmark/benchmark.h>

#include "app/scene_view.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/ant_pose.hpp"
#include "engine/animator.hpp"
#include "bench_engine.hpp"
#include "canvas_draw.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"

namespace fm {
namespace {

// `n` walking ants with their bodies; 15 objects each.
std::vector<content::AntPose*> colony(Engine& engine, int n) {
    const content::AntMeshes meshes = content::make_ant_meshes({}, content::AntForm::worker);
    std::vector<content::AntPose*> poses;
    for (int i = 0; i < n; ++i) {
        SceneObject& ant = engine.scene().create("Ant");
        ant.set_layer(layers::ants);
        ant.transform().set_position({static_cast<float>(i % 50) * 3.0f, 0.0f, static_cast<float>(i / 50) * 3.0f});
        Animator& a = ant.add<Animator>();
        a.add_bool("walk", true);
        a.add_float("Speed", 1.0f);
        poses.push_back(content::build_ant_model(ant, meshes).get<content::AntPose>());
    }
    return poses;
}

void SceneViewRefresh(benchmark::State& state) {
    Engine engine(bench::quiet());
    colony(engine, static_cast<int>(state.range(0)));
    app::SceneView view;
    for (auto _ : state) {
        view.refresh(engine.scene());
        benchmark::DoNotOptimize(view.drawables.data());
    }
    state.counters["objects"] = static_cast<double>(engine.scene().object_count());
}
BENCHMARK(SceneViewRefresh)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// A frame in which every ant was drawn: the walk cycle moves 6 legs, head, abdomen, mandibles.
void PoseDrawnAnts(benchmark::State& state) {
    Engine engine(bench::quiet());
    std::vector<content::AntPose*> poses = colony(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (content::AntPose* p : poses) p->body_renderer->mark_drawn(engine.time().frame_count() + 1);
        engine.step(Time::headless_frame);
    }
}
BENCHMARK(PoseDrawnAnts)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same frame headless: nothing was drawn, so the poses skip.
void HeadlessFrameWithBodies(benchmark::State& state) {
    Engine engine(bench::quiet());
    colony(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.step(Time::headless_frame);
}
BENCHMARK(HeadlessFrameWithBodies)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// One frame of the UI in the real game scene (size 1) at 1280 x 720, from ImGui::NewFrame to
// ImGui::Render: the player's canvas with its pop-ups closed (0) or the interaction, character,
// object and news panels open (1). No renderer backend: the GL upload is not counted.
void PlayerCanvasDraw(benchmark::State& state) {
    Engine engine(bench::quiet());
    bench::start_new_game(engine, 1);
    engine.run_for(5.0);
    if (state.range(0) == 1)
        for (const char* name : {"Interaction Panel", "Character Panel", "Object Panel", "News Panel"})
            if (SceneObject* panel = engine.scene().find(name, true)) panel->set_active(true);
    app::SceneView view;
    view.refresh(engine.scene());
    if (view.canvases.empty()) return state.SkipWithError("no canvas in the game scene");

    bench::time_canvases_drawn(state, engine, view);
}
BENCHMARK(PlayerCanvasDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
