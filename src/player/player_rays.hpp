#pragma once
// Rays cast from the player's ant: they start on or inside its own body, so its own colliders
// (and its children's) never count as a hit.

#include <cstdint>

#include "engine/math.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace fm {

class PhysicsWorld;
class SceneObject;

// The nearest solid hit along the ray that is not part of `self`.
bool player_ray(PhysicsWorld& physics, const SceneObject& self, const Vec3& origin, const Vec3& direction,
                float max_distance, std::uint32_t layer_mask, RaycastHit& hit);

}  // namespace fm
