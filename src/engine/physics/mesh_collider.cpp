/*
 * Describes the collider's shape as its object's MeshFilter mesh, which stays null when there is
 * no filter.
 */
#include "engine/physics/mesh_collider.hpp"

#include "engine/mesh.hpp"
#include "engine/scene_object.hpp"

namespace fm {

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::mesh;
    if (const auto* filter = object().get<MeshFilter>()) g.mesh = filter->mesh;
    return g;
}

}  // namespace fm
