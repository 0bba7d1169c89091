#pragma once
// One navigation tile through Recast: voxels, walkable area, regions, polygons, detail surface,
// packed as Detour tile data. Safe to run on several threads at once.

#include <string>
#include <vector>

#include "engine/navigation/detail/nav_geometry.hpp"
#include "engine/navigation/detail/tile_grid.hpp"
#include "engine/navigation/nav_build_settings.hpp"

namespace fm::nav {

// Detour packs a poly reference in 32 bits: 22 for tile and polygon, the rest a salt that tells a
// rebuilt tile from its predecessor. 4,096 tiles (four times the terrain's) of up to 1,024 polygons
// (the terrain's tiles have one or two, a busy nest tile tens).
inline constexpr int max_tiles = 4096;
inline constexpr int max_polys_per_tile = 1024;

struct TileResult {
    TileCoord tile;
    std::vector<unsigned char> data;  // empty: nothing walkable in the tile
    std::string error;                // set when the build failed
};

TileResult build_tile(const NavBuildSettings& settings, const TileGrid& grid, TileCoord tile, const TriangleSoup& input);

}  // namespace fm::nav
