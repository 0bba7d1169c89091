// The settings screens of the real scenes: chosen in the main menu, they reach the game scene,
// whose settings canvas waits switched off.

#include <gtest/gtest.h>

#include "content/scenes.hpp"
#include "engine/camera.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/performance_manager.hpp"
#include "game_fixture.hpp"

namespace fm::test {
namespace {

struct SettingsScreens : GameFixture {
    // The scenes of a test program share their data folder: every case starts and leaves it
    // without settings.
    void SetUp() override { engine.preferences().delete_all(); }
    void TearDown() override { engine.preferences().delete_all(); }
    float far_clip(const char* camera) { return scene.find(camera, true)->get<Camera>()->far_clip; }
};

TEST_F(SettingsScreens, TheGameSceneStartsOnTheStoredPresetWithItsSettingsCanvasOff) {
    start_game(0);
    SceneObject* canvas = scene.find("Settings Canvas", true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->active_self());
    ASSERT_NE(scene.find("Settings Panel", true), nullptr);
    EXPECT_EQ(&scene.find("Settings Panel", true)->transform().parent()->object(), canvas);
    EXPECT_FLOAT_EQ(far_clip("Player Camera 1"), 70.0f);
    EXPECT_FLOAT_EQ(far_clip("Player Camera 2"), 70.0f);
    EXPECT_FLOAT_EQ(far_clip("Player Camera 3"), 90.0f);
    EXPECT_FLOAT_EQ(Terrain::find(scene)->detail_object_density, 0.5f);

    // Back from the settings screen is the player's screen.
    canvas->set_active(true);
    scene.find("Player Canvas", true)->set_active(false);
    ASSERT_TRUE(ui::press(scene, "Settings Back Button"));
    EXPECT_FALSE(canvas->active_self());
    EXPECT_TRUE(scene.find("Player Canvas", true)->active_self());
}

TEST_F(SettingsScreens, SettingsAppliedInTheMenuReachTheGame) {
    content::register_scenes(engine.scenes());
    ASSERT_TRUE(engine.load_scene_now(content::menu_scene));
    frames(1);
    ASSERT_TRUE(ui::press(scene, "Quality Ultra"));
    ASSERT_TRUE(ui::press(scene, "Settings Apply Button"));
    EXPECT_EQ(engine.output().quality_level(), 0) << "the menu has no world to change";

    start_game(0);
    EXPECT_FLOAT_EQ(far_clip("Player Camera 1"), 200.0f);
    EXPECT_FLOAT_EQ(far_clip("Player Camera 3"), 220.0f);
    EXPECT_FLOAT_EQ(Terrain::find(scene)->tree_distance, 100.0f);
    EXPECT_EQ(engine.output().quality_level(), 5);
}

}  // namespace
}  // namespace fm::test
