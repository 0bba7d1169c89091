#pragma once
// The window's input devices as an InputSource: SDL's keyboard, mouse, fingers and game
// controllers. Events are queued as they arrive and reported when the engine polls, so a key
// pressed and released between two frames still makes both edges. Positions become pixels of the
// drawable with the origin at the bottom-left. Mouse events SDL makes up from touches are dropped
// (the fingers already report them).
//
// Game controller: the left stick is the joystick, the right stick turns like the mouse; the
// buttons are the shortcut keys, so they press the same buttons through the same paths: A Space
// (fly, and Jump), X the mandibles (F), Y eat (E), B interact (I), Back the camera (C), the left
// shoulder the pheromone (P), Start Escape and the pad the arrow keys (which move the menus' focus).

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input.hpp"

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
    // Takes the events it understands; false for the others (window events...).
    bool handle(const SDL_Event& event);
    void poll(InputState& state, double time) override;

private:
    Vec2 to_pixels(float x, float y) const;
    Vec2 finger_pixels(float nx, float ny) const;

    UiRouter* router_;
    std::vector<SDL_Event> queue_;
    std::vector<SDL_GameController*> pads_;
    Vec2 window_{1280.0f, 720.0f};
    Vec2 drawable_{1280.0f, 720.0f};
};

}  // namespace fm::app
