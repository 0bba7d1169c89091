#pragma once

#include "engine/physics/collider.hpp"

namespace fm {

// The triangles of the object's MeshFilter mesh, scaled by the object's world scale. Always
// static, even on an object with a Rigidbody. Call refresh() after giving the filter a new mesh.
class MeshCollider : public Collider {
public:
    ColliderGeometry geometry() const override;
};

}  // namespace fm
