#include "engine/navigation/detail/tile_data_check.hpp"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/navigation/detail/tile_builder.hpp"

namespace fm::nav {
namespace {

std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

bool finite(const float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// A box with some slack for the rounding of the builder's packing.
struct Box {
    float min[3];
    float max[3];
    bool holds(const float* v) const {
        for (int k = 0; k < 3; ++k)
            if (!(v[k] >= min[k] && v[k] <= max[k])) return false;
        return true;
    }
    bool holds_all(const std::vector<float>& points) const {
        for (std::size_t i = 0; i + 3 <= points.size(); i += 3)
            if (!holds(&points[i])) return false;
        return true;
    }
};

// Copies of the parts: the data need not be aligned for the structs.
template <class T>
std::vector<T> part(const unsigned char* data, std::size_t& at, std::size_t count) {
    std::vector<T> out(count);
    if (count) std::memcpy(out.data(), data + at, sizeof(T) * count);
    at += align4(sizeof(T) * count);
    return out;
}

}  // namespace

std::string_view tile_data_problem(const unsigned char* data, std::size_t size, TileCoord tile, const TileGrid& grid) {
    if (size < sizeof(dtMeshHeader)) return "shorter than a Detour header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "not Detour data of this version";
    if (h.x != tile.x || h.y != tile.z || h.layer != 0) return "data of another tile";
    // No off-mesh connections: the builder makes none.
    if (h.polyCount <= 0 || h.polyCount > max_polys_per_tile || h.vertCount <= 0 || h.vertCount > 0xffff ||
        h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount <= 0 || h.bvNodeCount < 0 ||
        h.bvNodeCount > 2 * h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return "counts out of range";
    // Detour threads its free list through the links, starting with the last: with none it writes
    // before the array.
    if (h.maxLinkCount < 1) return "no room for links";
    if (!finite(&h.walkableHeight, 3) || !std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0.0f))
        return "walker sizes or tree scale not finite";

    // The header's box lies on the tile's square, and the vertices in that box: a vertex far away
    // makes Detour's distances overflow, so that no nearest point is found where one must be.
    const float slack = 0.01f * grid.tile_size();
    const Vec2 lo = grid.tile_min(tile) - Vec2{slack}, hi = grid.tile_max(tile) + Vec2{slack};
    if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || h.bmin[1] > h.bmax[1] || h.bmin[0] < lo.x || h.bmin[2] < lo.y ||
        h.bmax[0] > hi.x || h.bmax[2] > hi.y || h.bmin[0] > h.bmax[0] || h.bmin[2] > h.bmax[2])
        return "bounds off the tile's square";
    const Box box{{h.bmin[0] - slack, h.bmin[1] - slack, h.bmin[2] - slack},
                  {h.bmax[0] + slack, h.bmax[1] + slack, h.bmax[2] + slack}};

    auto n = [](int count) { return static_cast<std::size_t>(count); };
    const std::size_t expected = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(h.vertCount)) +
                                 align4(sizeof(dtPoly) * n(h.polyCount)) + align4(sizeof(dtLink) * n(h.maxLinkCount)) +
                                 align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                                 align4(sizeof(float) * 3 * n(h.detailVertCount)) + align4(4 * n(h.detailTriCount)) +
                                 align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    if (expected != size) return "size does not match the counts";

    // The parts, in the order dtNavMesh::addTile reads them.
    std::size_t at = align4(sizeof(dtMeshHeader));
    const auto verts = part<float>(data, at, 3 * n(h.vertCount));
    const auto polys = part<dtPoly>(data, at, n(h.polyCount));
    at += align4(sizeof(dtLink) * n(h.maxLinkCount));  // filled by Detour when the tile is added
    const auto details = part<dtPolyDetail>(data, at, n(h.detailMeshCount));
    const auto detail_verts = part<float>(data, at, 3 * n(h.detailVertCount));
    const auto detail_tris = part<unsigned char>(data, at, 4 * n(h.detailTriCount));
    const auto nodes = part<dtBVNode>(data, at, n(h.bvNodeCount));

    if (!box.holds_all(verts) || !box.holds_all(detail_verts)) return "a vertex outside the tile's bounds";
    for (std::size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND)
            return "a polygon of no usable shape";
        for (int k = 0; k < p.vertCount; ++k) {
            if (p.verts[k] >= h.vertCount) return "a polygon vertex index out of range";
            const unsigned short nei = p.neis[k];
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return "a neighbour index out of range";  // 1 + its index, or 0
        }
        // Detour's nearest point on a polygon walks its detail triangles and has none to fall
        // back on.
        const dtPolyDetail& d = details[i];
        if (d.triCount == 0) return "a polygon without detail triangles";
        if (std::size_t{d.vertBase} + d.vertCount > n(h.detailVertCount) ||
            std::size_t{d.triBase} + d.triCount > n(h.detailTriCount))
            return "a detail mesh out of range";
        for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
            for (std::size_t k = 0; k < 3; ++k)
                if (detail_tris[t * 4 + k] >= p.vertCount + d.vertCount) return "a detail vertex index out of range";
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = nodes[i].i;
        // A leaf names its polygon; an inner node skips forward over its subtree.
        if (index >= 0 ? index >= h.polyCount : -static_cast<long long>(index) > static_cast<long long>(nodes.size() - i))
            return "a search tree index out of range";
    }
    return {};
}

}  // namespace fm::nav
