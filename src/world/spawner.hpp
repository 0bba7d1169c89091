#pragma once
// Spawner: a sphere on the terrain that brings enemy insects into play. When the player's ant
// first walks into it in a scene run it spawns its current number of copies of its template;
// the insects count their deaths back into it, and a spawner found empty at five scene starts
// is full again.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class SphereCollider;
class Terrain;

class Spawner : public Component {
public:
    Ref<SceneObject> spawn_template;  // the insect (or other object) to spawn
    Ref<SceneObject> player;          // the player's ant; its Player_Brain gives the colony
    // The colony to join when the player's ant gives none (a scene without the player yet).
    Ref<AntColony> colony;
    Ref<Terrain> terrain;
    bool is_generator = false;  // scatter the copies around the spawner
    std::int32_t N = 1;         // insects held when full
    std::int32_t current_N = 1; // copies the next spawning creates
    Ref<SphereCollider> col;    // found when created
    bool was_created = false;   // spawned in this scene run
    std::int32_t killed_delay = 0;    // activity checks that found the spawner empty
    std::int32_t killed_insects = 0;  // insects killed since it was last full

    // Activity checks that find the spawner empty before it is full again.
    static constexpr std::int32_t refill_checks = 5;

    void start() override;
    void on_trigger_enter(Collider& other) override;

    // Spawns current_N copies on the ground below the spawner.
    void create_object();

private:
    Routine check_activity();
    // (x, terrain height there, z) of a point.
    Vec3 on_ground(const Vec3& p) const;
};

}  // namespace fm
