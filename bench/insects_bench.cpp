// The cost of a frame of the real game scene with the largest new colony, without and with its
// enemy insects: every spawner's insects brought into play where they live, or all of them at
// the nest entrance, where they meet the ants, fight, die and are carried home.
// Run: build/bench/insects_bench

#include <benchmark/benchmark.h>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "bench_engine.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "player/player_brain.hpp"
#include "world/carrying_object.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

enum Insects { none, at_their_sites, at_the_entrance };

struct Game {
    Engine engine{bench::quiet()};

    explicit Game(Insects insects) {
        bench::start_new_game(engine, 3);
        Scene& scene = engine.scene();
        AntColony* colony = scene.find_component<AntColony>();
        engine.run_for(3.0);  // the colony is built and out of the nest
        if (insects == none) return;
        // The player's ant visits every spawner of the scene.
        SceneObject& player = scene.create("player");
        Collider& body = player.add<SphereCollider>();
        player.add<Player_Brain>().colony = colony;
        for (Spawner* s : scene.find_components<Spawner>()) {
            if (insects == at_the_entrance)
                s->transform().set_position(colony->nest_entrance_pos + Vec3{0.0f, 0.0f, 40.0f});
            s->on_trigger_enter(body);
        }
        engine.run_for(2.0);
    }
};

void BM_GameFrame(benchmark::State& state) {
    Game game(static_cast<Insects>(state.range(0)));
    for (auto _ : state) game.engine.step(Time::headless_frame);
    Scene& scene = game.engine.scene();
    state.counters["agents"] = static_cast<double>(scene.find_components<Ant_Brain>().size());
    int killed = 0;
    for (int k : scene.find_component<AntColony>()->killed_insect) killed += k;
    state.counters["insects_killed"] = killed;
    int loads = 0;
    for (const Carrying_Object* c : scene.find_components<Carrying_Object>()) loads += c->is_carring;
    state.counters["loads"] = loads;
}
BENCHMARK(BM_GameFrame)->Arg(none)->Arg(at_their_sites)->Arg(at_the_entrance)->Unit(benchmark::kMillisecond)
    ->Iterations(1800);

}  // namespace
}  // namespace fm
