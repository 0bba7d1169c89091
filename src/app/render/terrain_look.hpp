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

// Plants grow on the land beyond the terrain's square too, as far out as any view from the
// terrain draws them, so that the land looks the same on both sides of the terrain's edge.
inline constexpr float plant_margin = 256.0f;
// No tree stands this near the entrance, where the player's ant starts: the first views look out
// over open ground instead of into a trunk or a canopy.
inline constexpr float entrance_clearing_radius = 60.0f;
bool in_entrance_clearing(const Vec3& world);

// Trees over the terrain and `plant_margin` around it, one chance per `spacing` square, on gentle
// ground and outside the entrance's clearing.
std::vector<Plant> scatter_trees(const TerrainData& data, const Vec3& origin, float spacing = 22.0f);
// Grass tufts in the square [x0, x1) x [z0, z1) of terrain coordinates (which may reach beyond
// the terrain), about `per_unit2` per square unit (none on the bare ground around the nest's
// entrance), shuffled so that any leading part of the list is an even thinning of the whole.
std::vector<Plant> scatter_grass(const TerrainData& data, const Vec3& origin, float x0, float z0, float x1, float z1,
                                 float per_unit2);

}  // namespace fm::app
