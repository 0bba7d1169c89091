// The screens of the real game scene, used as a player does: Escape steps back one screen, the
// pop-up on top of it first, each closed as its own button closes it; and the player's ant walks
// by the keys only while its own screen shows, not under the nest view, the settings, the
// question whether to leave the game or the colony window.

#include <gtest/gtest.h>

#include <vector>

#include "camera/camera_manager.hpp"
#include "engine/input.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/ui_manager.hpp"
#include "player/player_brain.hpp"
#include "scenario/game_fixture.hpp"

namespace fm::test {
namespace {

// Keys held down for as long as it is the engine's input.
struct HeldKeys : InputSource {
    std::vector<Key> held;
    void poll(InputState& state, double /*time*/) override {
        for (std::size_t k = 0; k < key_count; ++k) state.set_key(static_cast<Key>(k), false);
        for (Key k : held) state.set_key(k, true);
    }
};

struct GameScreens : GameFixture {
    HeldKeys keys;
    ~GameScreens() override { engine.input().set_source(nullptr); }
    UI_Manager& screens() { return *scene.find_component<UI_Manager>(); }
    bool shown(const char* name) {
        const SceneObject* o = scene.find(name, true);
        return o && o->active_in_hierarchy();
    }
    bool press(const char* name) { return ui::press(scene, name); }
};

TEST_F(GameScreens, EscapeClosesThePopUpOnTopBeforeItLeavesTheScreen) {
    start_game(0);
    ASSERT_TRUE(press("Colony Button"));
    ASSERT_TRUE(press("Control Tab"));
    ASSERT_TRUE(ui::set_value(*scene.find("Forage Range", true)->get<ui::Slider>(), 150.0f));
    ASSERT_TRUE(press("Return Button"));
    ASSERT_TRUE(shown("Return Dialog"));

    screens().go_back();
    EXPECT_FALSE(shown("Return Dialog")) << "the question over the window goes first";
    EXPECT_TRUE(shown("Colony Window"));
    screens().go_back();
    EXPECT_FALSE(shown("Colony Window"));
    EXPECT_EQ(colony->terrain_area_z.y, 150.0f) << "closed as its button closes it: the slider took effect";
    EXPECT_EQ(screens().current_screen(), "player");
    screens().go_back();
    EXPECT_EQ(screens().current_screen(), "save dialog") << "with nothing open, the way out of the game";
    screens().go_back();
    EXPECT_EQ(screens().current_screen(), "player");

    struct Case {
        const char* opener;
        const char* popup;
    } cases[] = {{"Character Button", "Character Panel"}, {"Waypoints Button", "Pheromone Panel"}, {"Message Line", "News Panel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        ASSERT_TRUE(press(c.opener));
        ASSERT_TRUE(shown(c.popup));
        screens().go_back();
        EXPECT_FALSE(shown(c.popup));
        EXPECT_EQ(screens().current_screen(), "player");
    }

    // The death dialog has one way out, its Respawn: Escape leaves it up and does not reach
    // the way out of the game behind it.
    colony->player->die();
    ASSERT_TRUE(shown("Death Dialog"));
    screens().go_back();
    EXPECT_TRUE(shown("Death Dialog"));
    EXPECT_EQ(screens().current_screen(), "player");
    ASSERT_TRUE(press("Respawn Button"));
    seconds(3.0);  // the respawn takes two seconds
    EXPECT_FALSE(shown("Death Dialog"));
    screens().go_back();
    EXPECT_EQ(screens().current_screen(), "save dialog") << "Escape is the way out again";
}

TEST_F(GameScreens, TheAntWalksByTheKeysOnlyOnItsOwnScreen) {
    start_game(0);
    engine.input().set_source(&keys);
    const Transform& ant = colony->player->transform();
    const auto walked = [&](auto&& on_screen) {
        const Vec3 from = ant.position();
        keys.held = {Key::w};
        on_screen();
        seconds(1.0);
        keys.held.clear();
        seconds(0.2);
        return glm::length(Vec2(ant.position().x - from.x, ant.position().z - from.z));
    };
    EXPECT_LT(walked([&] { screens().change_ui(Camera_Manager::nest_home); }), 0.1f) << "under the nest view";
    EXPECT_GT(walked([&] { screens().go_back(); }), 2.0f) << "back on its own screen";
    EXPECT_LT(walked([&] { screens().show_settings_ui(); }), 0.1f) << "under the settings";
    EXPECT_LT(walked([&] { screens().go_back(); screens().show_save_diag(); }), 0.1f) << "while the game asks whether to leave";
    EXPECT_GT(walked([&] { screens().show_save_diag(); }), 2.0f) << "and again once the player keeps playing";
    EXPECT_LT(walked([&] { ASSERT_TRUE(press("Colony Button")); }), 0.1f) << "while the colony window is open";
    EXPECT_GT(walked([&] { screens().go_back(); }), 2.0f) << "and once it is closed";
}

}  // namespace
}  // namespace fm::test
