#pragma once
// The screens of a game scene and how the player moves between them: the menu, nest view and
// settings buttons on the player's canvas, the save dialog that ends a game, and the UI_Manager
// that switches the player's canvas, the "Nest Canvas" and the "Settings Canvas" (found by name:
// they are built with the nest view and the settings). A button whose screen the scene lacks is
// left out.

namespace fm {
class Data_Manager;
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

// Call once every canvas of the scene is built.
void build_game_screens(SceneObject& player_canvas, Player_Brain& player, Data_Manager& data);

}  // namespace fm::content
