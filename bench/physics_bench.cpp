// Physics costs on a game-sized world: a 513 x 513 terrain over 1000 x 1000 units with rolling
// heights spread over about 38 units, and 1,000 static colliders on it.
// Run: build/bench/physics_bench
//   BM_ShortDownwardRaycast       rays per second (items_per_second); target >= 800,000
//   BM_TriggerStep/spread         one physics step with 2,000 moving kinematic trigger spheres over
//                                 the whole map, trigger events included; target <= 1.5 ms
//   BM_TriggerStep/crowded        the same spheres crowded into 250 x 250 units; target <= 2.5 ms
//   BM_CharacterMove              one character controller move over the terrain
//   BM_AntColliders/N/crowded     a frame's physics for N walking ants, each a static capsule and
//                                 a trigger sense sphere on the ants' layer (which never meets
//                                 itself), among the 1,000 static colliders: the colliders placed
//                                 for a query, then one step; crowded: all in 60 x 60 units

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/terrain.hpp"

namespace fm {
namespace {

constexpr int resolution = 513;
constexpr float map_size = 1000.0f;

// Counts the trigger events a sphere gets, so that their delivery is part of the step.
struct EventCounter : Component {
    std::uint64_t events = 0;
    void on_trigger_enter(Collider&) override { ++events; }
};

// The terrain and 1,000 static spheres and boxes resting on it.
struct World {
    Engine engine{bench::quiet()};
    Scene& scene = engine.scene();
    PhysicsWorld& physics = PhysicsWorld::of(scene);
    Terrain* terrain = nullptr;

    World() {
        std::vector<float> heights(static_cast<std::size_t>(resolution) * resolution);
        const float cell = map_size / (resolution - 1);
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x) {
                const float wx = static_cast<float>(x) * cell, wz = static_cast<float>(z) * cell;
                heights[static_cast<std::size_t>(z) * resolution + static_cast<std::size_t>(x)] =
                    19.0f + 11.0f * std::sin(wx * 0.011f) * std::cos(wz * 0.009f) + 5.0f * std::sin(wx * 0.037f + wz * 0.029f) +
                    3.0f * std::cos(wx * 0.071f - wz * 0.053f);
            }
        SceneObject& ground = scene.create("Terrain");
        ground.set_layer(layers::terrain);
        terrain = &ground.add<Terrain>();
        terrain->data = std::make_shared<TerrainData>(resolution, map_size, std::move(heights));
        ground.add<TerrainCollider>();

        Random& random = engine.random();
        for (int i = 0; i < 1000; ++i) {
            const float x = random.range(5.0f, map_size - 5.0f), z = random.range(5.0f, map_size - 5.0f);
            SceneObject& o = scene.create("Static");
            o.transform().set_position({x, terrain->sample_height({x, 0, z}) + 0.5f, z});
            if (i % 2 == 0) {
                o.add<SphereCollider>().set_radius(random.range(0.5f, 3.0f));
            } else {
                o.transform().set_rotation(angle_axis(random.range(0.0f, 360.0f), axis::up));
                o.add<BoxCollider>().set_size({random.range(1.0f, 5.0f), random.range(1.0f, 4.0f), random.range(1.0f, 5.0f)});
            }
        }
        physics.sync_transforms();
    }
    float ground(float x, float z) const { return terrain->sample_height({x, 0, z}); }
};

void BM_ShortDownwardRaycast(benchmark::State& state) {
    World w;
    std::vector<Vec3> origins;
    for (int i = 0; i < 4096; ++i) {
        const float x = w.engine.random().range(1.0f, map_size - 1.0f), z = w.engine.random().range(1.0f, map_size - 1.0f);
        origins.push_back({x, w.ground(x, z) + 2.0f, z});
    }
    std::size_t i = 0;
    std::uint64_t hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += w.physics.raycast(origins[i], {0, -1, 0}, 5.0f, layers::default_raycast, &hit);
        i = (i + 1) & 4095;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShortDownwardRaycast);

// 2,000 kinematic trigger spheres of radius 2 walking 0.1 a step in straight lines, turning back at
// the edge of their area (the whole map, or a 250 x 250 square).
void BM_TriggerStep(benchmark::State& state) {
    const float area = state.range(0) ? 250.0f : map_size - 10.0f;
    const float lo = state.range(0) ? 375.0f : 5.0f;
    World w;
    struct Walker {
        Transform* t;
        Vec3 heading;
    };
    std::vector<Walker> walkers;
    std::vector<EventCounter*> counters;
    Random& random = w.engine.random();
    for (int i = 0; i < 2000; ++i) {
        SceneObject& o = w.scene.create("Walker");
        o.set_layer(layers::ants);
        const float x = lo + random.range(0.0f, area), z = lo + random.range(0.0f, area);
        o.transform().set_position({x, w.ground(x, z) + 1.0f, z});
        o.add<Rigidbody>().set_kinematic(true);
        auto& sphere = o.add<SphereCollider>();
        sphere.set_radius(2.0f);
        sphere.set_trigger(true);
        counters.push_back(&o.add<EventCounter>());
        const float a = random.range(0.0f, 6.2831853f);
        walkers.push_back({&o.transform(), Vec3{std::cos(a), 0.0f, std::sin(a)} * 0.1f});
    }
    w.physics.fixed_step(Time::default_fixed_delta);  // the first overlaps
    auto walk = [&] {
        for (Walker& k : walkers) {
            Vec3 p = k.t->position() + k.heading;
            if (p.x < lo || p.x > lo + area) k.heading.x = -k.heading.x;
            if (p.z < lo || p.z > lo + area) k.heading.z = -k.heading.z;
            p.y = w.ground(p.x, p.z) + 1.0f;
            k.t->set_position(p);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        walk();
        state.ResumeTiming();
        w.physics.fixed_step(Time::default_fixed_delta);
    }
    std::uint64_t events = 0;
    for (EventCounter* c : counters) events += c->events;
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CharacterMove(benchmark::State& state) {
    World w;
    SceneObject& o = w.scene.create("Player");
    o.transform().set_position({500, w.ground(500, 500) + 0.1f, 500});
    auto& controller = o.add<CharacterController>();
    controller.set_radius(0.4f);
    controller.set_height(1.2f);
    controller.set_center({0, 0.6f, 0});
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.002f;
        controller.move(Vec3{std::cos(angle), 0.0f, std::sin(angle)} * 0.1f + Vec3{0, -0.2f, 0});
    }
    state.counters["grounded"] = controller.is_grounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterMove);

void BM_AntColliders(benchmark::State& state) {
    const int ants = static_cast<int>(state.range(0));
    const float area = state.range(1) ? 60.0f : map_size - 10.0f;
    const float lo = state.range(1) ? 470.0f : 5.0f;
    World w;
    w.physics.set_layers_collide(layers::ants, layers::ants, false);
    struct Walker {
        Transform* t;
        Vec3 heading;
    };
    std::vector<Walker> walkers;
    Random& random = w.engine.random();
    for (int i = 0; i < ants; ++i) {
        SceneObject& o = w.scene.create("Ant");
        o.set_layer(layers::ants);
        const float x = lo + random.range(0.0f, area), z = lo + random.range(0.0f, area);
        o.transform().set_position({x, w.ground(x, z), z});
        auto& body = o.add<CapsuleCollider>();
        body.set_direction(2);
        body.set_radius(0.45f);
        body.set_height(2.5f);
        body.set_center({0.0f, 0.45f, 0.0f});
        auto& senses = o.add<SphereCollider>();
        senses.set_trigger(true);
        senses.set_radius(2.0f);
        senses.set_center({0.0f, 0.45f, 0.0f});
        const float a = random.range(0.0f, 6.2831853f);
        walkers.push_back({&o.transform(), Vec3{std::cos(a), 0.0f, std::sin(a)} * 0.07f});
    }
    w.physics.fixed_step(Time::default_fixed_delta);
    for (auto _ : state) {
        state.PauseTiming();
        for (Walker& k : walkers) {
            Vec3 p = k.t->position() + k.heading;
            if (p.x < lo || p.x > lo + area) k.heading.x = -k.heading.x;
            if (p.z < lo || p.z > lo + area) k.heading.z = -k.heading.z;
            p.y = w.ground(p.x, p.z);
            k.t->set_position(p);
        }
        state.ResumeTiming();
        w.physics.sync_transforms();
        w.physics.fixed_step(Time::default_fixed_delta);
    }
}
BENCHMARK(BM_AntColliders)
    ->ArgNames({"ants", "crowded"})
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
