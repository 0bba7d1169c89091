#pragma once
// The engine every benchmark runs: no log echo, a data folder of its own.

#include <cstdint>
#include <filesystem>

#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"

namespace fm::bench {

inline EngineConfig quiet(std::uint64_t seed = 1) {
    EngineConfig c;
    c.log_to_stderr = false;
    c.data_dir = std::filesystem::temp_directory_path() / "formicary-bench";
    c.seed = seed;
    return c;
}

// A new game of that size in the first species' scene, with its navigation mesh standing (built
// once, then served from the benchmarks' data folder). The colony comes out 1.3 s into the game.
inline void start_new_game(Engine& engine, int size) {
    content::register_scenes(engine.scenes());
    SceneObject& choice = engine.scene().create("Game_Info");
    choice.add<Game_Info>().size = size;
    choice.set_survives_scene_change(true);
    engine.load_scene_now(content::game_scene_of_species(0));
    engine.scene().system<NavMeshWorld>()->wait_until_ready();
}

}  // namespace fm::bench
