#pragma once
// The real game scene of the first species with a new colony, headless. The scenes of a test
// program share one data folder, so that the navigation mesh is built once and then cached; and
// as ctest runs each test in a process of its own, the processes pass the built meshes on to each
// other through one folder of the build tree (a mesh is only taken when its key, the scene's
// geometry and the build settings, matches: after a change to either it is built again).
// Scenario tests run over several seeds: what they assert is the colony's behaviour, which must
// hold whatever the random source draws, not the path of one seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "colony/ant_colony.hpp"
#include "content/scenes.hpp"
#include "engine/data_folder.hpp"
#include "engine/fixture.hpp"
#include "engine/log.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"

namespace fm::test {

// Copies the navigation meshes of one folder into another, each file replaced whole.
inline void copy_navigation_meshes(const std::filesystem::path& from, const std::filesystem::path& to) {
    Log log = quiet_log();
    DataFolder source(log), target(log);
    source.set_root(from);
    target.set_root(to);
    for (const std::string& name : source.list(".cache"))
        if (const std::optional<std::string> mesh = source.read(name, FileKind::navigation_cache)) target.write(name, *mesh);
}

struct GameFixture : ::testing::Test {
    static inline std::unique_ptr<TempFolder> data_folder;
    static inline const std::filesystem::path shared_meshes{FORMICARY_TEST_NAVIGATION_CACHE};
    static void SetUpTestSuite() {
        if (data_folder) return;
        data_folder = std::make_unique<TempFolder>();
        copy_navigation_meshes(shared_meshes, data_folder->path);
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
    // Loads the game scene (of the first species unless given) with a new colony of that size (in sandbox mode on request), its random
    // source seeded with `seed`, and waits for its navigation mesh; the colony itself comes 1.3 s
    // into the scene.
    void start_game(int size, std::uint64_t seed = 1, bool sandbox = false, int species = 0) {
        engine.random().reseed(seed);
        content::register_scenes(engine.scenes());
        SceneObject& choice = scene.create("Game_Info");
        Game_Info& info = choice.add<Game_Info>();
        info.size = size;
        info.mode = sandbox ? 1 : 0;
        choice.set_survives_scene_change(true);
        ASSERT_TRUE(engine.load_scene_now(content::game_scene_of_species(species)));
        colony = scene.find_component<AntColony>();
        ASSERT_NE(colony, nullptr);
        NavMeshWorld* navigation = scene.system<NavMeshWorld>();
        ASSERT_NE(navigation, nullptr);
        navigation->wait_until_ready();
        if (!navigation->last_build().from_cache) copy_navigation_meshes(data_folder->path, shared_meshes);
        seconds(1.5);
    }
};

// A scenario run once per seed of the table.
struct SeededGame : GameFixture, ::testing::WithParamInterface<std::uint64_t> {
    void start_game(int size) { GameFixture::start_game(size, GetParam()); }
};

// How many entries of a list of references still point to something.
inline std::size_t living(const auto& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& r) { return bool(r); }));
}

// The seeds every seeded scenario runs with, and the test names they give ("seed3").
inline auto scenario_seeds() { return ::testing::Range<std::uint64_t>(1, 7); }
inline std::string seed_name(const ::testing::TestParamInfo<std::uint64_t>& info) {
    return "seed" + std::to_string(info.param);
}

}  // namespace fm::test
