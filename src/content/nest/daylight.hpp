#pragma once
// How much of the day's light the nest's earth shows at a point. The renderer lights the nest
// with the sun as it lights the surface, so the darkness of the earth around a tunnel is baked
// into the nest's colours: full light in the open cutting, fading down the roofed tunnel, so that
// the mouth reads from the surface as a hole into the dark, and the chambers beyond it dim.

#include "engine/math.hpp"

namespace fm::content {

// Share of daylight at a world point of the nest, from 1 down to the chambers' level.
float daylight(const Vec3& world);

}  // namespace fm::content
