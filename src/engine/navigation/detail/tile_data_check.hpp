#pragma once
// Checks Detour tile data read from disk before Detour sees it: Detour trusts every count and
// index in a tile, so a damaged one would make it read out of bounds.

#include <cstddef>

#include "engine/navigation/detail/tile_grid.hpp"

namespace fm::nav {

// True when `data` is whole Detour tile data for `tile`, as this engine builds it: the parts'
// sizes agree with the counts in the header, every index points inside its array, and every
// coordinate is a finite number.
bool is_whole_tile_data(const unsigned char* data, std::size_t size, TileCoord tile);

}  // namespace fm::nav
