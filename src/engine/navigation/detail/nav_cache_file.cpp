/*
 * Packs built tiles into one flat byte string and reads such a string back as views into it,
 * without copying tile data. Writing lays out the tile records first and fills the header last,
 * because the checksum covers the finished payload. Reading goes the other way: the fixed header
 * fields are compared first, then the whole payload is hashed, and only then are the records
 * walked one by one. One failed check drops the tiles gathered so far, so a result never carries
 * both tiles and a problem.
 */
#include "engine/navigation/detail/nav_cache_file.hpp"

#include <cstring>
#include <utility>

#include "engine/navigation/detail/digest.hpp"
#include "engine/navigation/detail/tile_data_check.hpp"

namespace fm::nav {
namespace {

constexpr char magic[8] = {'F', 'M', 'N', 'A', 'V', 'C', 'H', '\0'};

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tile_count;
    std::uint64_t key;
    std::uint64_t payload_size;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// Each record directly follows the previous tile's bytes with no padding, so its offset depends on
// the sizes before it. Both directions therefore copy it with memcpy instead of casting a pointer
// into the buffer.
struct TileRecord {
    std::int32_t x;
    std::int32_t z;
    std::uint32_t size;
    std::uint32_t reserved;
};
static_assert(sizeof(TileRecord) == 16);

std::uint64_t checksum(std::string_view payload) {
    Digest d;
    d.add(payload);
    return d.value();
}

}  // namespace

std::string write_cache(std::uint64_t key, const std::vector<TileBlob>& tiles) {
    std::size_t payload_size = 0;
    for (const TileBlob& t : tiles) payload_size += sizeof(TileRecord) + t.data->size();
    // Sized once for everything, so the copies below stay inside the string. Two tiles of 100 and
    // 60 bytes give 40 + (16 + 100) + (16 + 60) = 232 bytes, with the second record at offset 156.
    std::string out(sizeof(Header) + payload_size, '\0');
    std::size_t at = sizeof(Header);
    for (const TileBlob& t : tiles) {
        const TileRecord r{t.tile.x, t.tile.z, static_cast<std::uint32_t>(t.data->size()), 0};
        std::memcpy(out.data() + at, &r, sizeof r);
        at += sizeof r;
        std::memcpy(out.data() + at, t.data->data(), t.data->size());
        at += t.data->size();
    }
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.version = cache_format_version;
    h.tile_count = static_cast<std::uint32_t>(tiles.size());
    h.key = key;
    h.payload_size = payload_size;
    h.checksum = checksum(std::string_view(out).substr(sizeof(Header)));
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

CacheRead read_cache(std::string_view content, std::uint64_t key, const TileGrid& grid) {
    CacheRead r;
    auto refuse = [&r](std::string why) {
        r.tiles.clear();
        r.problem = std::move(why);
        return r;
    };
    Header h;
    if (content.size() < sizeof h) return refuse("shorter than its header");
    std::memcpy(&h, content.data(), sizeof h);
    if (std::memcmp(h.magic, magic, sizeof magic) != 0) return refuse("not a navigation cache");
    if (h.version != cache_format_version) return refuse("another format version");
    if (h.key != key) return refuse("built from other geometry or settings");
    const std::string_view payload = content.substr(sizeof h);
    if (h.payload_size != payload.size()) return refuse("truncated or padded");
    if (h.checksum != checksum(payload)) return refuse("damaged (checksum)");
    // An empty cache would load as a scene with nowhere to walk, at every start.
    if (h.tile_count == 0) return refuse("no tiles");
    // The count comes from the file and drives the reserve below, so it is bounded first: 160
    // payload bytes cannot hold more than 10 records.
    if (h.tile_count > payload.size() / sizeof(TileRecord)) return refuse("more tiles than bytes");
    std::size_t at = 0;
    r.tiles.reserve(h.tile_count);
    for (std::uint32_t i = 0; i < h.tile_count; ++i) {
        TileRecord rec;
        // `at` never exceeds the payload size, so this unsigned subtraction cannot wrap around.
        if (payload.size() - at < sizeof rec) return refuse("tile list runs past the end");
        std::memcpy(&rec, payload.data() + at, sizeof rec);
        at += sizeof rec;
        if (payload.size() - at < rec.size) return refuse("tile data runs past the end");
        const TileCoord tile{rec.x, rec.z};
        const std::string_view problem =
            tile_data_problem(reinterpret_cast<const unsigned char*>(payload.data() + at), rec.size, tile, grid);
        if (!problem.empty())
            return refuse("tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.z) +
                          ") is not whole Detour data: " + std::string(problem));
        // The view borrows from `content`, whose bytes must outlive the returned tiles.
        r.tiles.push_back({tile, payload.substr(at, rec.size)});
        at += rec.size;
    }
    if (at != payload.size()) return refuse("bytes after the last tile");
    return r;
}

}  // namespace fm::nav
