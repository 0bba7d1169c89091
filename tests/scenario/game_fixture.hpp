#pragma once
// The real game scene of the first species with a new colony, headless. The scenes of a test
// program share one data folder, so that the navigation mesh is built once and then cached.

#include <gtest/gtest.h>

#include <memory>

#include "colony/ant_colony.hpp"
#include "content/scenes.hpp"
#include "engine/fixture.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"

namespace fm::test {

struct GameFixture : ::testing::Test {
    static inline std::unique_ptr<TempFolder> data_folder;
    static void SetUpTestSuite() {
        if (!data_folder) data_folder = std::make_unique<TempFolder>();
    }

    Engine engine{[] {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = data_folder->path;
        return c;
    }()};
    Scene& scene = engine.scene();
    AntColony* colony = nullptr;

    void seconds(double s) { engine.run_for(s); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(Time::headless_frame);
    }
    // Loads the game scene with a new colony of that size (in sandbox mode on request) and waits for its navigation mesh;
    // the colony itself comes 1.3 s into the scene.
    void start_game(int size, bool sandbox = false) {
        content::register_scenes(engine.scenes());
        SceneObject& choice = scene.create("Game_Info");
        Game_Info& info = choice.add<Game_Info>();
        info.size = size;
        info.mode = sandbox ? 1 : 0;
        choice.set_survives_scene_change(true);
        ASSERT_TRUE(engine.load_scene_now(content::game_scene_of_species(0)));
        colony = scene.find_component<AntColony>();
        ASSERT_NE(colony, nullptr);
        ASSERT_NE(scene.system<NavMeshWorld>(), nullptr);
        scene.system<NavMeshWorld>()->wait_until_ready();
        seconds(1.5);
    }
};

}  // namespace fm::test
