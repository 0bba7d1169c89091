#pragma once
// How the terrain looks, apart from any GPU: the colour of the ground (shared with the land
// beyond the terrain's edge, content/ground_look.hpp) and where plants stand. Placement hashes
// grid cells, so a terrain always grows the same plants, whatever the game's random source has
// done.

#include <vector>

#include "content/ground_look.hpp"
#include "engine/math.hpp"

namespace fm {
class TerrainData;
}

namespace fm::app {

using content::cell_hash;
using content::ground_color;
using content::value_noise;

struct Plant {
    Vec3 position;  // world, on the ground
    float height;
    float yaw;      // degrees
    int kind;
    float shade;    // tint multiplier around 1
};

// Trees over the whole terrain, one chance per `spacing` square, on gentle ground and outside the
// nest zone (z <= 30, x <= 15, x >= 975 in terrain coordinates).
std::vector<Plant> scatter_trees(const TerrainData& data, const Vec3& origin, float spacing = 22.0f);
// Grass tufts in the square [x0, x1) x [z0, z1) of terrain coordinates, about `per_unit2` per
// square unit (none on the bare ground around the nest's entrance), shuffled so that any leading
// part of the list is an even thinning of the whole.
std::vector<Plant> scatter_grass(const TerrainData& data, const Vec3& origin, float x0, float z0, float x1, float z1,
                                 float per_unit2);

}  // namespace fm::app
