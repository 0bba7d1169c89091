#include <gtest/gtest.h>

#include "app/sdl_input.hpp"
#include "app/ui_router.hpp"
#include "engine/data_folder.hpp"
#include "engine/fixture.hpp"
#include "engine/preferences.hpp"

namespace fm::app {
namespace {

// A controller's buttons are the shortcut keys, so they press the buttons the keys press.
TEST(SdlInput, ControllerButtonsAreTheShortcutKeys) {
    const std::pair<SDL_GameControllerButton, Key> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::space}, {SDL_CONTROLLER_BUTTON_X, Key::f},
        {SDL_CONTROLLER_BUTTON_Y, Key::e},     {SDL_CONTROLLER_BUTTON_B, Key::i},
        {SDL_CONTROLLER_BUTTON_BACK, Key::c},  {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::p},
        {SDL_CONTROLLER_BUTTON_START, Key::escape},
    };
    for (const auto& [pad_button, key] : cases) {
        SCOPED_TRACE(key_name(key));
        UiRouter router;
        SdlInput input(router);
        InputState state;
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(pad_button);
        ASSERT_TRUE(input.handle(e));
        input.poll(state, 0.0);
        EXPECT_TRUE(state.key(key));
        e.type = SDL_CONTROLLERBUTTONUP;
        input.handle(e);
        input.poll(state, 0.0);
        EXPECT_FALSE(state.key(key));
    }
}

struct Presses {
    UiRouter router;
    SdlInput input{router};
    InputState state;

    void send(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        ASSERT_TRUE(input.handle(e));
        input.poll(state, 0.0);
    }
    void pad(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        ASSERT_TRUE(input.handle(e));
        input.poll(state, 0.0);
    }
};

// The bindings of the store it follows turn the player's presses into the game's keys, and the
// store changing while a key is held lets go of the game key that key pressed.
TEST(SdlInput, PressesGoThroughTheStoredBindings) {
    test::TempFolder folder;
    Log log = test::quiet_log();
    DataFolder data(log);
    data.set_root(folder.path);
    Preferences store(data, log);
    store.set_int("control_key_mandibles", static_cast<int>(Key::g));
    store.set_int("control_pad_mandibles", static_cast<int>(PadButton::right_shoulder));

    Presses p;
    p.input.follow(store);
    p.send(SDL_KEYDOWN, SDLK_g);
    EXPECT_TRUE(p.state.key(Key::f));
    EXPECT_FALSE(p.state.key(Key::g));
    EXPECT_EQ(p.state.keys_pressed(), std::vector<Key>{Key::g});
    p.send(SDL_KEYUP, SDLK_g);
    EXPECT_FALSE(p.state.key(Key::f));

    p.send(SDL_KEYDOWN, SDLK_f);  // its action moved away
    EXPECT_FALSE(p.state.key(Key::f));
    p.send(SDL_KEYUP, SDLK_f);

    p.pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_TRUE(p.state.key(Key::f));
    EXPECT_TRUE(p.state.pad_button_down(PadButton::right_shoulder));
    p.pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);

    p.send(SDL_KEYDOWN, SDLK_g);
    store.delete_key("control_key_mandibles");
    p.send(SDL_KEYUP, SDLK_g);
    EXPECT_FALSE(p.state.key(Key::f));
    EXPECT_FALSE(p.state.key(Key::g));
}

}  // namespace
}  // namespace fm::app
