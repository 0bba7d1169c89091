// Engine core costs: copying templates, updating many components, checking weak references.
// Run: build/bench/engine_bench  (see the README for the figures to expect)

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_engine.hpp"

namespace fm {
namespace {

// Updates do almost no work, so a frame full of these mostly measures the cost of reaching each
// component. The references are set only in make_template; elsewhere they stay empty.
struct Part : Component {
    Ref<SceneObject> anchor;
    Ref<Component> sibling;
    float value = 0.0f;
    void update(float dt) override { value += dt; }
};

struct Extra : Component {
    std::vector<Ref<SceneObject>> parts;
    int counter = 0;
    void update(float) override { ++counter; }
};

// An ant-like template: a root and 19 children, two components each (40 in all), with references
// into the tree that the copy must remap.
SceneObject& make_template(Scene& scene) {
    SceneObject& root = scene.create("Ant");
    root.set_active(false);
    std::vector<SceneObject*> nodes{&root};
    // A parent's index is always below its child's, so it already exists: nodes 1 and 2 hang from
    // the root, 3 to 5 from node 1, 18 and 19 from node 6.
    for (int i = 1; i < 20; ++i) nodes.push_back(&scene.create("part", nodes[static_cast<std::size_t>(i / 3)]));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto& p = nodes[i]->add<Part>();
        // Wraps round the 20 nodes and crosses branches: node 15 is anchored to node 2.
        p.anchor = nodes[(i + 7) % nodes.size()];
        auto& e = nodes[i]->add<Extra>();
        // p is used after a second component joins the object, so adding one must not move those
        // already there.
        p.sibling = &e;
        // The last node wraps to the root and so lists it twice.
        e.parts = {nodes[0], nodes[(i + 1) % nodes.size()]};
    }
    return root;
}

void BM_Instantiate20Objects40Components(benchmark::State& state) {
    Engine engine(bench::quiet());
    Scene& scene = engine.scene();
    SceneObject& tmpl = make_template(scene);
    std::vector<SceneObject*> copies;
    for (auto _ : state) {
        SceneObject& copy = scene.instantiate(tmpl, Vec3{1, 2, 3}, identity_rotation);
        benchmark::DoNotOptimize(&copy);
        copies.push_back(&copy);
        // Clearing up every 500 copies (10,000 objects) bounds the scene's growth, and the pause
        // keeps destruction and its step out of the figure.
        if (copies.size() == 500) {
            state.PauseTiming();
            for (SceneObject* c : copies) scene.destroy(*c);
            engine.step(Time::headless_frame);
            copies.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20Objects40Components);

void BM_Frame10000Components(benchmark::State& state) {
    Engine engine(bench::quiet());
    Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = scene.create("o");
        for (int k = 0; k < 5; ++k) {
            o.add<Part>();
            o.add<Extra>();
        }
    }
    engine.step(Time::headless_frame);  // starts
    for (auto _ : state) engine.step(Time::headless_frame);
    // Fixed by hand: 1000 objects with 5 pairs each; change it with the loops above.
    state.counters["components"] = 10000;
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

void BM_RefCheck(benchmark::State& state) {
    Engine engine(bench::quiet());
    Scene& scene = engine.scene();
    std::vector<Ref<SceneObject>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(&scene.create("o"));
    // Every even slot loses its object, so the timed loop alternates between destroyed and living
    // targets.
    for (int i = 0; i < 1024; i += 2) scene.destroy(*refs[static_cast<std::size_t>(i)].get());
    engine.step(Time::headless_frame);
    std::size_t i = 0, alive = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: 1024 & 1023 is 0.
        alive += refs[i++ & 1023].get() != nullptr;
        benchmark::DoNotOptimize(alive);
    }
}
BENCHMARK(BM_RefCheck);

}  // namespace
}  // namespace fm
