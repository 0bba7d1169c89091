#include <gtest/gtest.h>

#include "app/sdl_input.hpp"
#include "app/ui_router.hpp"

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

}  // namespace
}  // namespace fm::app
