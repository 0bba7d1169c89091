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

// Copies of the parts: the data need not be aligned for the structs.
template <class T>
std::vector<T> part(const unsigned char* data, std::size_t& at, std::size_t count) {
    std::vector<T> out(count);
    if (count) std::memcpy(out.data(), data + at, sizeof(T) * count);
    at += align4(sizeof(T) * count);
    return out;
}

}  // namespace

bool is_whole_tile_data(const unsigned char* data, std::size_t size, TileCoord tile) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != tile.x || h.y != tile.z || h.layer != 0)
        return false;
    // No off-mesh connections: the builder makes none.
    if (h.polyCount <= 0 || h.polyCount > max_polys_per_tile || h.vertCount <= 0 || h.vertCount > 0xffff ||
        h.maxLinkCount < 0 || h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount < 0 ||
        h.bvNodeCount < 0 || h.bvNodeCount > 2 * h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return false;
    if (!finite(&h.walkableHeight, 3) || !finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
        !(h.bvQuantFactor > 0.0f))
        return false;

    auto n = [](int count) { return static_cast<std::size_t>(count); };
    const std::size_t expected = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(h.vertCount)) +
                                 align4(sizeof(dtPoly) * n(h.polyCount)) + align4(sizeof(dtLink) * n(h.maxLinkCount)) +
                                 align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                                 align4(sizeof(float) * 3 * n(h.detailVertCount)) + align4(4 * n(h.detailTriCount)) +
                                 align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    if (expected != size) return false;

    // The parts, in the order dtNavMesh::addTile reads them.
    std::size_t at = align4(sizeof(dtMeshHeader));
    const auto verts = part<float>(data, at, 3 * n(h.vertCount));
    const auto polys = part<dtPoly>(data, at, n(h.polyCount));
    at += align4(sizeof(dtLink) * n(h.maxLinkCount));  // filled by Detour when the tile is added
    const auto details = part<dtPolyDetail>(data, at, n(h.detailMeshCount));
    const auto detail_verts = part<float>(data, at, 3 * n(h.detailVertCount));
    const auto detail_tris = part<unsigned char>(data, at, 4 * n(h.detailTriCount));
    const auto nodes = part<dtBVNode>(data, at, n(h.bvNodeCount));

    if (!finite(verts.data(), verts.size()) || !finite(detail_verts.data(), detail_verts.size())) return false;
    for (std::size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
        for (int k = 0; k < p.vertCount; ++k) {
            if (p.verts[k] >= h.vertCount) return false;
            const unsigned short nei = p.neis[k];
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return false;  // 1 + the neighbour's index, or 0
        }
        const dtPolyDetail& d = details[i];
        if (std::size_t{d.vertBase} + d.vertCount > n(h.detailVertCount) ||
            std::size_t{d.triBase} + d.triCount > n(h.detailTriCount))
            return false;
        for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
            for (std::size_t k = 0; k < 3; ++k)
                if (detail_tris[t * 4 + k] >= p.vertCount + d.vertCount) return false;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = nodes[i].i;
        // A leaf names its polygon; an inner node skips forward over its subtree.
        if (index >= 0 ? index >= h.polyCount : -static_cast<long long>(index) > static_cast<long long>(nodes.size() - i))
            return false;
    }
    return true;
}

}  // namespace fm::nav
