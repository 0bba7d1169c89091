// The keys that move through the screens on the real main menu: the controls screen waiting for
// a key takes Escape itself, and Escape then leaves one screen at a time.

#include <gtest/gtest.h>

#include "app/menu_keys.hpp"
#include "app/ui_router.hpp"
#include "content/scenes.hpp"
#include "engine/fixture.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/controls_manager.hpp"

namespace fm::app {
namespace {

struct MenuKeys : test::EngineFixture, ::testing::Test {
    UiRouter router;

    // The scenes must be registered before one can be loaded by name. If the load fails, the fatal
    // assertion keeps the test body from running without a menu.
    void SetUp() override {
        content::register_scenes(engine.scenes());
        ASSERT_TRUE(engine.load_scene_now(content::menu_scene));
        frames(2);
    }
    // True only if the object and all its parents are active, so a panel inside a hidden one
    // counts as hidden. A name that isn't found also counts as not shown.
    bool shown(const char* name) const {
        const SceneObject* o = scene.find(name, true);
        return o && o->active_in_hierarchy();
    }
    // A failed assertion here ends only this helper; the test is marked as failed but goes on.
    void press(const char* name) { ASSERT_TRUE(ui::press(scene, name)) << name; }
    // Hands one key press straight to the handler, without an engine frame. The input state is new
    // each time, so no key stays held between calls, while the router is kept and remembers the
    // focus.
    void key(Key k) {
        InputState in;
        in.set_key(k, true);
        in.report_pressed(k);
        handle_menu_keys(scene, in, router);
    }
};

TEST_F(MenuKeys, EscapeGivesUpTheAwaitedKeyThenLeavesTheControlsThenTheSettings) {
    press("Settings Button");
    press("Controls Button");
    press("Controls camera Key");
    Controls_manager& controls = *scene.find_component<Controls_manager>();
    ASSERT_TRUE(controls.listening());

    key(Key::escape);
    EXPECT_FALSE(controls.listening());
    EXPECT_TRUE(shown("Controls Panel"));
    EXPECT_TRUE(controls.bindings().is_default()) << "the camera keeps its key";

    key(Key::escape);
    EXPECT_FALSE(shown("Controls Panel"));
    EXPECT_TRUE(shown("Settings Panel"));

    key(Key::escape);
    EXPECT_FALSE(shown("Settings Panel"));
}

TEST_F(MenuKeys, TheSettingsShowNothingOfTheFormBehindThemAndPlayStillFindsIt) {
    press("Settings Button");
    EXPECT_FALSE(shown("New Game Panel")) << "it would show through the settings panel";
    EXPECT_FALSE(shown("Saved Games Panel"));
    key(Key::escape);
    press("Play Button");
    EXPECT_TRUE(shown("New Game Panel")) << "with no saves, Play opens the form";
}

TEST_F(MenuKeys, TheAwaitedKeyIsTakenAndDoesNotAlsoAct) {
    press("Settings Button");
    press("Controls Button");
    press("Controls next_control Key");
    key(Key::tab);  // its own key: taken again, and no step of the focus
    const Controls_manager& controls = *scene.find_component<Controls_manager>();
    EXPECT_FALSE(controls.listening());
    EXPECT_EQ(router.keyboard_focus(), nullptr);
    // The same key as before: only the end of listening can explain the different result.
    key(Key::tab);
    EXPECT_NE(router.keyboard_focus(), nullptr) << "once taken, Tab steps the focus again";
}

}  // namespace
}  // namespace fm::app
