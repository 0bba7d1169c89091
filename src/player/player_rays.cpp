/*
 * Walks the hits of raycast_all in the order given and takes the first that is neither the ant nor
 * its child; hit is written only when the result is true.
 */
#include "player/player_rays.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene_object.hpp"

namespace fm {

bool player_ray(PhysicsWorld& physics, const SceneObject& self, const Vec3& origin, const Vec3& direction,
                float max_distance, std::uint32_t layer_mask, RaycastHit& hit) {
    for (const RaycastHit& h : physics.raycast_all(origin, direction, max_distance, layer_mask)) {
        if (!h.object || h.object == &self || h.object->transform().is_child_of(self.transform())) continue;
        hit = h;
        return true;
    }
    return false;
}

}  // namespace fm
