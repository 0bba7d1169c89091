#pragma once
// Marks an object's mesh (its MeshFilter, in world space) as ground for the navigation mesh: nest
// floors, tunnel walls, chambers. Upward faces (clockwise seen from above, the mesh convention)
// within the slope limit are walkable; every face blocks. A source under a NavLink counts only
// while every link above it is enabled.

#include "engine/component.hpp"

namespace fm {

class NavSource : public Component {};

}  // namespace fm
