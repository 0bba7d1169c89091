#pragma once
// The keys that move through the screens, for keyboard and controller alike: Escape (a
// controller's Start) goes back one screen, Enter confirms the question shown or presses the
// focused control. Tab and PageUp (a controller's right shoulder and left trigger) step the
// focus forwards and back everywhere; in the main menu, where no ant listens to them, the arrow
// keys (a controller's pad) move it too and Space (its A) presses. The controls screen, while it
// waits for a key or button, takes every key and button instead.

namespace fm {
class InputState;
class Scene;
}  // namespace fm

namespace fm::app {

class UiRouter;

// Runs once a frame, after the frame's input is in.
void handle_menu_keys(Scene& scene, const InputState& input, UiRouter& router);

}  // namespace fm::app
