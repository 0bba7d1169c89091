#pragma once
// The nest lies outside the usable part of the surface square: near its z = 0 edge and beyond
// its x edges. Several rules switch behaviour there.

#include "engine/math.hpp"

namespace fm {

inline bool in_nest_zone(const Vec3& p) { return p.z <= 20.0f || p.x <= 10.0f || p.x >= 980.0f; }

}  // namespace fm
