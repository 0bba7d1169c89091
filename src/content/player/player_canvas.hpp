#pragma once
// The player's canvas, laid out for a 16:9 screen and for fingers: the joystick and touchpad
// bottom left, the action buttons bottom right, the level bars, message line and view buttons at
// the top with the object card under the bars, the interaction panel hanging below them, and the
// other panels and dialogs as pop-ups in the middle. Every widget is named, so that
// scripts press buttons as players do (`press Mandible Button`).

namespace fm {
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

// Builds the widgets under `canvas` and hands them to the record (and its camera manager).
void build_player_canvas(SceneObject& canvas, Player_Brain& brain);

}  // namespace fm::content
