#pragma once
// Marks an object's mesh (its MeshFilter, in world space) as ground for the navigation mesh: nest
// floors, tunnel walls, chambers. Upward faces (clockwise seen from above, the mesh convention)
// within the slope limit are walkable; every face blocks. A source under a NavLink counts only
// while every link above it is enabled.

#include "engine/component.hpp"

namespace fm {

class NavSource : public Component {
public:
    // For a way down through the surface (an entrance shaft or ramp): the terrain is left out of
    // the mesh over this mesh's footprint, its bounds on x and z, so that the surface does not
    // roof the way over. Elsewhere pieces under the terrain need no opening: both levels are
    // walkable where there is headroom (agent_height) between them.
    bool opens_terrain = false;
};

}  // namespace fm
