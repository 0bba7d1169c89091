// The screens of a game scene and the small button components, on a scene of their own.

#include <gtest/gtest.h>

#include "camera/camera_manager.hpp"
#include "engine/fixture.hpp"
#include "frontend/color_changer.hpp"
#include "frontend/scene_indices.hpp"
#include "frontend/ui_manager.hpp"
#include "persistence/data_manager.hpp"

namespace fm {
namespace {

// Builds the parts of a game scene that the screen manager switches between. The members are
// created in the order they are declared, after the fixture base that supplies the scene, and
// SetUp() wires them together before the first frame. The tests then call the manager's methods
// directly and read its screen name and which objects are active.
struct Screens : test::EngineFixture, ::testing::Test {
    SceneObject& player_ui = scene.create("Player Canvas");
    SceneObject& nest_ui = scene.create("Nest Canvas");
    SceneObject& settings_ui = scene.create("Settings Canvas");
    SceneObject& dialog = scene.create("Save Dialog");
    SceneObject& nest_camera = scene.create("Nest Camera");
    Camera_Manager& cams = scene.create("Cameras").add<Camera_Manager>();
    Data_Manager& data = scene.create("Saver").add<Data_Manager>();
    UI_Manager& screens = scene.create("UI Manager").add<UI_Manager>();

    void SetUp() override {
        nest_camera.set_active(false);
        cams.camera_nest = &nest_camera;
        screens.player_ui = &player_ui;
        screens.nest_ui = &nest_ui;
        screens.settings_ui = &settings_ui;
        screens.save_dialog = &dialog;
        screens.camera_manager = &cams;
        screens.data = &data;
        // The manager starts in this frame, so its references must be set by now. The canvases
        // were created active; it is this start that leaves only the player's on.
        frames();
    }
};

TEST_F(Screens, AGameStartsOnThePlayersScreen) {
    EXPECT_TRUE(player_ui.active_self());
    EXPECT_FALSE(nest_ui.active_self());
    EXPECT_FALSE(settings_ui.active_self());
    EXPECT_FALSE(dialog.active_self());
    EXPECT_EQ(screens.current_screen(), "player");
}

TEST_F(Screens, TheSettingsButtonTwiceReturnsToThePlayersScreen) {
    screens.show_settings_ui();
    EXPECT_EQ(screens.current_screen(), "settings");
    EXPECT_FALSE(player_ui.active_self());
    screens.show_settings_ui();
    EXPECT_EQ(screens.current_screen(), "player");
    EXPECT_FALSE(settings_ui.active_self());
}

TEST_F(Screens, TheNestViewClosesItsCameraWhateverTheArgument) {
    screens.change_ui(Camera_Manager::map_over_player);
    EXPECT_EQ(screens.current_screen(), "nest view");
    EXPECT_TRUE(nest_camera.active_self());
    // The argument asks for another map, but with the nest view open any call closes it and turns
    // its camera off.
    screens.change_ui(Camera_Manager::surface_map);
    EXPECT_EQ(screens.current_screen(), "player");
    EXPECT_FALSE(nest_camera.active_self());
}

TEST_F(Screens, EscapeStepsBackAndOnThePlayersScreenAsksToLeave) {
    screens.change_ui(Camera_Manager::map_over_player);
    screens.go_back();
    EXPECT_EQ(screens.current_screen(), "player");
    // With nothing left to step back from, the same call opens the save dialog, and one more
    // closes it again.
    screens.go_back();
    EXPECT_EQ(screens.current_screen(), "save dialog");
    screens.go_back();
    EXPECT_EQ(screens.current_screen(), "player");
}

TEST_F(Screens, SavingCountsAndGoesToTheMenu) {
    engine.scenes().add("starter", {});
    // The menu has to be the second scene added, so that its index matches scenes::menu; nothing
    // in either scene is needed, as the change stays pending.
    engine.scenes().add("menu", {});
    screens.show_save_diag();
    ASSERT_TRUE(screens.confirm());
    EXPECT_TRUE(engine.data().exists(data.save_game_path));
    EXPECT_EQ(engine.preferences().get_int(UI_Manager::saves_key), 1);
    EXPECT_EQ(engine.pending_scene(), scenes::menu);
}

TEST_F(Screens, AFailedSaveKeepsThePlayerInTheGame) {
    engine.scenes().add("starter", {});
    engine.scenes().add("menu", {});
    data.save_game_path = "";  // no file can have that name
    screens.show_save_diag();
    // The save fails, so neither later step happens: no save is counted and no scene is requested,
    // and the dialog stays open.
    screens.save_yes();
    EXPECT_FALSE(engine.pending_scene());
    EXPECT_TRUE(dialog.active_self());
    EXPECT_EQ(engine.preferences().get_int(UI_Manager::saves_key), 0);
}

TEST(ColorChanger, StartsOnAndEachPressSwitches) {
    test::EngineFixture f;
    SceneObject& o = f.scene.create("Toggle");
    ui::Button& b = o.add<ui::Button>();
    b.color = Color::white();
    Color_Changer& c = o.add<Color_Changer>();
    c.btn_image = &b;
    c.selcted_color = Color::red();
    f.frames();
    // The first frame alone turns the button from white to the selected colour. The white it had
    // before is kept, since the first press brings it back.
    EXPECT_EQ(b.color, Color::red());
    c.clicked();
    EXPECT_EQ(b.color, Color::white());
    c.clicked();
    EXPECT_EQ(b.color, Color::red());
}

}  // namespace
}  // namespace fm
