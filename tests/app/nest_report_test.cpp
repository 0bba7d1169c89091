// The report's "nest" key: the nest's pieces, build points and wall blocks as the game has them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_report.hpp"
#include "content/scenes.hpp"
#include "engine/fixture.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/game_info.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"

namespace fm::app {
namespace {

TEST(NestReport, ListsThePiecesInOrderAndCountsPointsAndWalls) {
    test::EngineFixture f;
    content::register_scenes(f.engine.scenes());
    SceneObject& choice = f.scene.create("Game_Info");
    choice.add<Game_Info>();
    // This has to be set before the load below, because the scene change would otherwise take the
    // object with it.
    choice.set_survives_scene_change(true);
    ASSERT_TRUE(f.engine.load_scene_now(content::game_scene_of_species(0)));
    f.scene.system<NavMeshWorld>()->wait_until_ready();
    f.seconds(1.5);

    nlohmann::json nest = nest_json(f.scene);
    // The size is asserted before any indexing: on a non-const json array, operator[] past the end
    // adds null entries instead of failing.
    ASSERT_EQ(nest["pieces"].size(), 4u);
    EXPECT_EQ(nest["pieces"][0]["name"], "Tunnel_Entrance");
    EXPECT_EQ(nest["pieces"][2]["name"], "Chamber_Food");
    EXPECT_EQ(nest["pieces"][2]["active"], true);
    EXPECT_EQ(nest["pieces"][2]["position"].size(), 3u);
    EXPECT_EQ(nest["build_points"], 1);
    EXPECT_EQ(nest["wall_blocks"], 0);

    auto* panel = f.scene.find_component<Build_Panel>(true);
    auto* nest_info = f.scene.find_component<Nest_Info>();
    // The build point is reached by child names under the list's third entry, so renaming
    // Dock_out_1 or Build_Starter breaks this lookup.
    auto* point = nest_info->chmaber_list[2]->transform().find("Dock_out_1/Build_Starter")->object().get<Build_Initiator>();
    point->show_build_panel(*panel);
    // The panel must already be shown for the chosen point when the button is pressed, so these
    // two steps cannot be swapped.
    ASSERT_TRUE(ui::press(f.scene, "Build Chamber_Hall"));
    f.seconds(0.5);

    nest = nest_json(f.scene);
    ASSERT_EQ(nest["pieces"].size(), 5u);
    // A new piece goes to the end, so the four earlier indexes stay valid, and it is listed even
    // while it is not active.
    EXPECT_EQ(nest["pieces"][4]["name"], "Chamber_Hall(Clone)");
    EXPECT_EQ(nest["pieces"][4]["active"], false);
    EXPECT_EQ(nest["build_points"], 1) << "the starting point is used up, the hall brings its own";
    EXPECT_EQ(nest["wall_blocks"], 2);
}

}  // namespace
}  // namespace fm::app
