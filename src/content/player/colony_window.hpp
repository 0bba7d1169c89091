#pragma once
// The colony window on the player's canvas: the Colony button in the right column above the
// Command button opens it; three tabs show the colony's statistics, its nest pieces and the
// control panel with the sliders for the nest ants, the foraging range and the guards. Its
// bottom row closes it and returns to the start, after asking, since that leaves the game
// without saving.

namespace fm {
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

// Builds the window and its button under `canvas`, over the pop-ups built before it.
void build_colony_window(SceneObject& canvas, Player_Brain& brain);

}  // namespace fm::content
