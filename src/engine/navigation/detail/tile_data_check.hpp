#pragma once
// Checks Detour tile data read from disk before Detour sees it: Detour trusts every count, index
// and coordinate in a tile, so a damaged one would make it read out of bounds or, with no detail
// triangle or a vertex far away, dereference a null pointer in its nearest-point queries.

#include <cstddef>
#include <string_view>

#include "engine/navigation/detail/tile_grid.hpp"

namespace fm::nav {

// Empty when `data` is whole Detour tile data for `tile` of `grid`, as this engine builds it: the
// parts' sizes agree with the counts in the header, every index points inside its array, every
// polygon has detail triangles, there is room for links, and every vertex lies in the tile's
// square. Otherwise what is wrong, for the log.
std::string_view tile_data_problem(const unsigned char* data, std::size_t size, TileCoord tile, const TileGrid& grid);

}  // namespace fm::nav
