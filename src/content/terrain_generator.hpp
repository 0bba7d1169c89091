#pragma once
// The surface: rolling hills from a seed, shaped around the nest's entrance.

#include <cstdint>
#include <vector>

#include "engine/terrain.hpp"

namespace fm::content {

inline constexpr int terrain_resolution = 513;
inline constexpr float terrain_size = 1000.0f;

// terrain_resolution x terrain_resolution samples over terrain_size on x and z. The same seed gives
// the same heights on every platform (no library randomness or trigonometry). Around the entrance
// the ground is level at nest_site::ground_height, with the entrance cutting sunk into it.
TerrainData generate_terrain(std::uint64_t seed);
// The same heights, rows [first_row, end_row) of the grid at a time, into `heights` (sized for
// the whole grid): a build spread over frames makes the terrain a band of rows a frame.
void generate_terrain_rows(std::uint64_t seed, int first_row, int end_row, std::vector<float>& heights);

}  // namespace fm::content
