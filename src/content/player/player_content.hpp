#pragma once
// The player's ant of a game scene: the object named "player" with its record, movement,
// character controller and three bodies (worker, queen, male), the camera manager with the three
// player cameras and the nest camera, and the player's canvas wired to the record.

#include "content/playable_ants.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {
class AntColony;
class Camera_Manager;
class Loader;
class Player_Brain;
class Scene;
class SceneObject;
class Terrain;
}  // namespace fm

namespace fm::content {

struct PlayerRefs {
    Ref<AntColony> colony;
    Ref<Terrain> terrain;
    Ref<Loader> loader;
    Ref<SceneObject> canvas;  // the player canvas its widgets go on
    Vec3 nest_home{0.0f};     // the queen's chamber, where the nest camera looks at home
};

// Where the player's ant starts a game: on the level ground beside the entrance's mouth.
Vec3 player_start(const Terrain& terrain);

Player_Brain& build_player(Scene& scene, const Species& species, const PlayerRefs& refs);

}  // namespace fm::content
