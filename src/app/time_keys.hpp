#pragma once
// The keys of the game's speed, in a game scene: Pause (or 0) pauses the game and goes on again,
// 1, 2, 3 and 4 of the number row run it at 1x, 2x, 4x and 8x. They rest while a text field is
// being typed into, where digits are part of a name.

namespace fm {
class Engine;
class InputState;
}  // namespace fm

namespace fm::app {

class UiRouter;

// Runs once a frame, after the frame's input is in.
void handle_time_keys(Engine& engine, const InputState& input, const UiRouter& router);

}  // namespace fm::app
