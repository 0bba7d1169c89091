#pragma once
// The engine every benchmark runs: no log echo, a data folder of its own.

#include <cstdint>
#include <filesystem>

#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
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

// A thumb that holds the joystick forward and a little to the right: the player's ant walks in
// wide circles among the colony.
struct CirclingThumb : InputSource {
    void poll(InputState& state, double) override { state.set_joystick({0.25f, 1.0f}); }
};

}  // namespace fm::bench
