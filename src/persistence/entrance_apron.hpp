#pragma once
// Where a new colony stands when it comes out: spots on the apron in front of the nest entrance,
// in staggered rows across the entrance's forward direction, nearest the mouth first. Each spot
// lies on the navigation mesh, clear of walls and reachable from the entrance, and no two are
// closer than a big ant's body, so that the colony does not start as one heap of ants inside each
// other.

#include <vector>

#include "engine/math.hpp"

namespace fm {

class Scene;
class Transform;

// Room one ant takes on the apron: across the rows and along them, enough for the biggest ant a
// new game makes (a soldier-headed worker half as large again as its template).
inline constexpr float apron_spacing_across = 3.0f;
inline constexpr float apron_spacing_along = 5.5f;

// `n` spots in front of `entrance`. Without a navigation mesh standing yet the spots lie on the
// terrain (or level with the entrance); should the mesh leave too little room, the remaining
// spots are the entrance itself.
std::vector<Vec3> entrance_apron_spots(const Scene& scene, const Transform& entrance, int n);

}  // namespace fm
