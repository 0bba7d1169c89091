// What the window's per-frame work costs on the CPU side, without a GPU: the one pass over a
// scene of ant models, posing the ants that were drawn, and the poses' cost in a headless run.
// Run: build/bench/render_bench

#include <benchmark/benchmark.h>

#include "app/scene_view.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/ant_pose.hpp"
#include "engine/animator.hpp"
#include "bench_engine.hpp"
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

}  // namespace
}  // namespace fm
