#pragma once
// The colour of the ground by height, slope and a little noise. The terrain's renderer and the
// land beyond its edge both colour their vertices with it, so the two meet without a seam. The
// ground around the nest's entrance is dug and trodden bare.

#include <cstdint>

#include "engine/color.hpp"
#include "engine/math.hpp"

namespace fm::content {

// A number in [0, 1) for the cell (x, z) and a salt.
float cell_hash(int x, int z, std::uint32_t salt);
// Smooth noise in [0, 1] over the plane, features about one unit apart.
float value_noise(float x, float z);

// How bare the ants keep the ground at a world point around their entrance: 1 over the cutting's
// walls, fraying to 0 in the grass a few units further out.
float entrance_bareness(const Vec3& world);

// The ground colour at a world point with the given height (0 at the terrain's lowest sample, 1
// at its highest) and surface normal.
Color ground_color(const Vec3& world, float relative_height, const Vec3& normal);

}  // namespace fm::content
