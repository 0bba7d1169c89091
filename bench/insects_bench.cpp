// The cost of a frame of the real game scene with the largest new colony, without and with its
// enemy insects: every spawner's insects brought into play where they live, or all of them at
// the nest entrance, where they meet the ants, fight, die and are carried home.
// Run: build/bench/insects_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "content/insects/insect_content.hpp"
#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/terrain.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "frontend/game_info.hpp"
#include "player/player_brain.hpp"
#include "world/carrying_object.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

enum Insects { none, at_their_sites, at_the_entrance };

struct Game {
    Engine engine{[] {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = std::filesystem::temp_directory_path() / "formicary-bench";  // the mesh is cached there
        return c;
    }()};

    explicit Game(Insects insects) {
        content::register_scenes(engine.scenes());
        SceneObject& choice = engine.scene().create("Game_Info");
        Game_Info& info = choice.add<Game_Info>();
        info.new_game = true;
        info.size = 3;
        choice.set_survives_scene_change(true);
        engine.load_scene_now(content::game_scene_of_species(0));
        Scene& scene = engine.scene();
        scene.system<NavMeshWorld>()->wait_until_ready();
        AntColony* colony = scene.find_component<AntColony>();
        if (insects != none) content::build_insects_and_spawners(scene, {colony, Terrain::find(scene), nullptr});
        engine.run_for(3.0);  // the colony is built and out of the nest
        // The player's ant visits every spawner.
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
