#pragma once
// The navigation cache file: built tiles, keyed by a digest of the input geometry and the build
// settings, so that a scene whose ground has not changed loads its mesh instead of building it.
//
// Layout (this machine's byte order; the cache never leaves it):
//   header   magic "FMNAVCH\0", format version, tile count, key, payload size, payload checksum
//   payload  per tile: x, z (int32), data size (uint32), reserved (uint32), Detour tile data
// Anything that does not match, a different key included, is refused whole: the caller rebuilds.
// Each tile's Detour data is checked too, since Detour trusts it blindly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/detail/tile_grid.hpp"

namespace fm::nav {

inline constexpr std::uint32_t cache_format_version = 1;

struct CachedTile {
    TileCoord tile;
    std::string_view data;  // points into the file content
};

struct TileBlob {
    TileCoord tile;
    const std::vector<unsigned char>* data;
};
std::string write_cache(std::uint64_t key, const std::vector<TileBlob>& tiles);

// The tiles of a whole, undamaged cache with this key, for tiles of `grid`; nothing and a reason
// otherwise. A cache without tiles is refused: the builder never writes one.
struct CacheRead {
    std::vector<CachedTile> tiles;
    std::string problem;  // empty when the cache is usable
};
CacheRead read_cache(std::string_view content, std::uint64_t key, const TileGrid& grid);

}  // namespace fm::nav
