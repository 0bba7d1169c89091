#pragma once
// The ant commander of a game scene: its record, the marker template shown over ordered ants, and
// its widgets on the player's canvas — the command button in the right column, the commander
// panel (the group and its size) at the left above the joystick, and the order menu in the middle
// with a button per caste and the orders that suit the chosen caste.

namespace fm {
class AntCommander;
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

AntCommander& build_commander_canvas(SceneObject& canvas, Player_Brain& brain);

}  // namespace fm::content
