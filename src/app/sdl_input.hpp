#pragma once
// The window's input devices as an InputSource: SDL's keyboard, mouse, fingers and game
// controllers. Events are queued as they arrive and reported when the engine polls, so a key
// pressed and released between two frames still makes both edges. Positions become pixels of the
// drawable with the origin at the bottom-left. Mouse events SDL makes up from touches are dropped
// (the fingers already report them).
//
// Game controller: the left stick is the joystick, the right stick turns like the mouse; the
// buttons press the game keys of the actions bound to them, so they press the same buttons
// through the same paths as the keys: by default A Space (fly, and Jump), X the mandibles (F),
// Y eat (E), B interact (I), Back the camera (C), the left shoulder the pheromone (P), the right
// stick's click the messages (L), Start Escape, the right trigger Enter, the right shoulder Tab
// and the left trigger PageUp (which step the focus through the controls on screen), and the pad
// the arrow keys (which move the menus' focus). Holding the left stick's click makes the right
// stick's up and down turn the mouse wheel (zooming the cameras, up zooms in) instead of turning
// the view. A field being typed into takes the buttons instead (UiRouter::pad_input), as it takes
// the keys.
//
// Keys and buttons go through the control bindings of the preference store it follows (see
// frontend/control_bindings.hpp); what the player pressed is reported as well, for the controls
// screen.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "frontend/control_bindings.hpp"

namespace fm {
class Preferences;
}

namespace fm::app {

class UiRouter;

class SdlInput : public InputSource {
public:
    explicit SdlInput(UiRouter& router) : router_(&router) {}
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput() override;

    // Window points to drawable pixels, for high-DPI screens.
    void set_scale(Vec2 window_points, Vec2 drawable_pixels);
    // Reads the control bindings from the store, again whenever it changes.
    void follow(const Preferences& store) { store_ = &store; }
    // Takes the events it understands; false for the others (window events...).
    bool handle(const SDL_Event& event);
    void poll(InputState& state, double time) override;

private:
    Vec2 to_pixels(float x, float y) const;
    Vec2 finger_pixels(float nx, float ny) const;
    void press(InputState& state, std::vector<Key>& held_as, const std::vector<Key>& game_keys, bool down);
    void pad_button(InputState& state, PadButton button, bool down);

    UiRouter* router_;
    std::vector<SDL_Event> queue_;
    std::vector<SDL_GameController*> pads_;
    Vec2 window_{1280.0f, 720.0f};
    Vec2 drawable_{1280.0f, 720.0f};
    const Preferences* store_ = nullptr;
    unsigned revision_seen_ = 0;
    bool bindings_read_ = false;
    ControlBindings bindings_;
    // The game keys each key or button went down as, which its release lets go of, even when
    // the bindings changed while it was held.
    std::array<std::vector<Key>, key_count> key_held_as_;
    std::array<std::vector<Key>, pad_button_count> pad_held_as_;
    std::array<bool, 2> triggers_{};  // left, right
    bool zoom_held_ = false;           // the left stick's click
    float zoom_rate_ = 0.0f;           // the right stick's up (positive) and down while zooming
    float zoom_notches_ = 0.0f;        // what the wheel has turned short of a whole notch
    double last_poll_ = -1.0;
};

}  // namespace fm::app
