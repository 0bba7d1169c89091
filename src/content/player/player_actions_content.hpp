#pragma once
// What the player's actions need from the scene: the dust of digging, the loose dirt and the
// wall built from it, the egg, the mandible sound, the player's pheromones and waypoint marker,
// the action buttons wired to the record, and the pheromone panel's choices.

#include "engine/ref.hpp"

namespace fm {
class AntColony;
class Player_Brain;
class SceneObject;
}  // namespace fm

namespace fm::content {

struct PlayerActionRefs {
    Ref<SceneObject> egg;   // the brood's egg template: what the player's queen lays
    Ref<AntColony> colony;  // the dirt's owner: fallen dirt is cleared away
};

// After build_player: templates onto the record, handlers onto its canvas's buttons.
void equip_player_actions(Player_Brain& brain, const PlayerActionRefs& refs);

}  // namespace fm::content
