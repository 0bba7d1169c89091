#include <gtest/gtest.h>

#include <algorithm>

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

// A virtual controller of SDL's own, whose sticks and triggers the test sets.
struct VirtualPad {
    int index = -1;
    SDL_GameController* pad = nullptr;
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) pad = SDL_GameControllerOpen(index);
    }
    ~VirtualPad() {
        if (pad) SDL_GameControllerClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Sets an axis and reports it as SDL would. A trigger's 0..32767 is the virtual axis's whole
    // range.
    void axis(SdlInput& input, SDL_GameControllerAxis a, Sint16 value) const {
        const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const int raw = trigger ? value * 2 - 32768 : value;
        SDL_JoystickSetVirtualAxis(SDL_GameControllerGetJoystick(pad), a, static_cast<Sint16>(std::clamp(raw, -32768, 32767)));
        SDL_GameControllerUpdate();
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        input.handle(e);
    }
};

// The triggers are buttons pressed past half way; with the left stick's click held the right
// stick turns the wheel in whole notches instead of the view.
TEST(SdlInput, TriggersPressAndTheRightStickZoomsWhileTheLeftStickIsClicked) {
    VirtualPad v;
    if (!v.pad) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    Presses p;
    v.axis(p.input, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);  // about a third
    p.input.poll(p.state, 0.0);
    EXPECT_FALSE(p.state.key(Key::enter));
    v.axis(p.input, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    p.input.poll(p.state, 0.0);
    EXPECT_TRUE(p.state.key(Key::enter)) << "RT confirms";
    EXPECT_TRUE(p.state.pad_button_down(PadButton::right_trigger));
    v.axis(p.input, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 13000);  // still past the third it lets go at
    p.input.poll(p.state, 0.0);
    EXPECT_TRUE(p.state.key(Key::enter));
    v.axis(p.input, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    p.input.poll(p.state, 0.0);
    EXPECT_FALSE(p.state.key(Key::enter));

    Input frames;
    frames.set_source(&p.input);
    v.axis(p.input, SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // up
    frames.begin_frame(0.0);
    EXPECT_GT(frames.state().axis(Axis::mouse_y), 1.0f) << "it turns the view";
    EXPECT_EQ(frames.state().mouse_wheel(), 0.0f);
    p.pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSTICK);
    v.axis(p.input, SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    float turned = 0.0f;
    for (int frame = 1; frame <= 64; ++frame) {  // a little over a second
        frames.begin_frame(frame / 60.0);
        EXPECT_EQ(frames.state().axis(Axis::mouse_y), 0.0f);
        turned += frames.state().mouse_wheel();
    }
    EXPECT_EQ(turned, 8.0f) << "eight whole notches a second, towards the ant";
}

}  // namespace
}  // namespace fm::app
