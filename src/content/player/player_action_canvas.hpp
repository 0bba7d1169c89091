#pragma once
// The player's action buttons wired to the record's handlers, and the pheromone panel's choices:
// how long new pheromones last, which waypoint they lead to, and recording a waypoint.

namespace fm {
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

// After the canvas is built; `waypoint_marker` is shown where a waypoint is recorded.
void wire_action_buttons(Player_Brain& brain, SceneObject& waypoint_marker);

}  // namespace fm::content
