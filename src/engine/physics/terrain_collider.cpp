/*
 * Describes the Terrain on the same object as unscaled collision geometry; without one, the shape
 * gets no height data.
 */
#include "engine/physics/terrain_collider.hpp"

#include "engine/scene_object.hpp"
#include "engine/terrain.hpp"

namespace fm {

ColliderGeometry TerrainCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::terrain;
    g.scaled = false;
    if (const auto* terrain = object().get<Terrain>()) g.terrain = terrain->data;
    return g;
}

}  // namespace fm
