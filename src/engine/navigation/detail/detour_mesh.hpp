#pragma once
// The Detour navigation mesh and its query object, in the engine's types. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math.hpp"
#include "engine/navigation/detail/tile_grid.hpp"
#include "engine/navigation/nav_path.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fm::nav {

using PolyRef = std::uint32_t;

struct MeshPoint {
    Vec3 position;
    PolyRef poly = 0;
};

class DetourMesh {
public:
    explicit DetourMesh(const TileGrid& grid);
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;
    ~DetourMesh();

    bool ok() const { return ok_; }
    // Replaces whatever the tile held by `data` (Detour tile data; empty removes the tile). The
    // data is copied. False when Detour refuses it.
    bool set_tile(TileCoord tile, const unsigned char* data, std::size_t size);
    int tile_count() const;
    int poly_count() const;

    // The mesh point nearest to `p` in a box of these half extents (Detour's measure: a point
    // right above a polygon counts as on it within the climb).
    std::optional<MeshPoint> nearest(const Vec3& p, const Vec3& half_extents) const;
    // The nearest mesh point by straight distance, within `radius`.
    std::optional<Vec3> nearest_within(const Vec3& p, float radius) const;
    NavPath find_path(const Vec3& from, const Vec3& to, const Vec3& half_extents) const;
    // A straight walk over the mesh from the point nearest to `from` towards `to`: where it
    // stops and, when an edge stopped it, the edge's normal. Nothing when `from` is off the mesh.
    struct Walk {
        Vec3 start;
        Vec3 end;
        bool blocked = false;
        Vec3 normal{0.0f};
    };
    std::optional<Walk> raycast(const Vec3& from, const Vec3& to, const Vec3& half_extents) const;
    bool is_valid(PolyRef poly) const;

    dtNavMesh* navmesh() const { return navmesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    struct FreeNavMesh {
        void operator()(dtNavMesh* m) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, FreeNavMesh> navmesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    bool ok_ = false;
};

}  // namespace fm::nav
