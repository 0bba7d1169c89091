#pragma once

#include "engine/physics/collider.hpp"

namespace fm {

// The heightmap of the object's Terrain, placed like the terrain (from its object's position,
// neither rotated nor scaled). Always static. Call refresh() after changing the terrain data.
class TerrainCollider : public Collider {
public:
    ColliderGeometry geometry() const override;
};

}  // namespace fm
