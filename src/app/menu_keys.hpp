#pragma once
// The keys that move through the screens, for keyboard and controller alike: Escape (a
// controller's Start) goes back one screen, Enter confirms the question shown or presses the
// focused control. In the main menu, where no ant listens to them, Tab and the arrow keys (a
// controller's pad) move the focus and Space (its A) presses too.

namespace fm {
class InputState;
class Scene;
}  // namespace fm

namespace fm::app {

class UiRouter;

// Runs once a frame, after the frame's input is in.
void handle_menu_keys(Scene& scene, const InputState& input, UiRouter& router);

}  // namespace fm::app
