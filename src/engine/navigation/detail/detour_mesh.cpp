/*
 * Holds a tiled Detour mesh and answers nearest-point, path and straight-walk queries on it.
 * find_path() and raycast() first snap their start to a polygon through nearest(), and the search
 * begins from that polygon. The const queries share one query object, whose search nodes each path
 * search overwrites, so const does not make them fit for several threads at once. ok() has to be
 * true before the other methods are called, as they use the mesh and the query without checking.
 */
#include "engine/navigation/detail/detour_mesh.hpp"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/navigation/detail/tile_builder.hpp"

namespace fm::nav {

// References pass between the two types by plain assignment, so a 64-bit dtPolyRef would lose its
// upper half in MeshPoint::poly.
static_assert(sizeof(dtPolyRef) == sizeof(PolyRef), "Detour must use 32-bit poly references");

namespace {

constexpr int query_nodes = 4096;
constexpr int max_path_polys = 2048;

// Keeps the polygon with the nearest point by straight distance.
class NearestByDistance : public dtPolyQuery {
public:
    NearestByDistance(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
    // Detour hands the polygons over in batches, so the best point lives in members and carries
    // over from one call to the next.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = dtVdistSqr(center_, closest);
            if (d < best_distance) {
                best_distance = d;
                dtVcopy(best, closest);
            }
        }
    }
    float best_distance = std::numeric_limits<float>::max();
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    // Borrowed: the point must outlive the query that uses this object.
    const float* center_;
};

// Detour turns coordinates into tile indices unchecked: a NaN from a rule must not get there.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void DetourMesh::FreeNavMesh::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void DetourMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

// The grid's origin is a point in the ground plane, so its y becomes Detour's z. ok_ stays false
// when an allocation or either init fails.
DetourMesh::DetourMesh(const TileGrid& grid)
    : navmesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
    if (!navmesh_ || !query_) return;
    dtNavMeshParams params{};
    params.orig[0] = grid.origin().x;
    params.orig[1] = 0.0f;
    params.orig[2] = grid.origin().y;
    params.tileWidth = grid.tile_size();
    params.tileHeight = grid.tile_size();
    params.maxTiles = max_tiles;
    params.maxPolys = max_polys_per_tile;
    ok_ = dtStatusSucceed(navmesh_->init(&params)) && dtStatusSucceed(query_->init(navmesh_.get(), query_nodes));
}

// Defined here because deleting filter_ needs the complete dtQueryFilter, which the header only
// declares.
DetourMesh::~DetourMesh() = default;

// The old tile goes first, as Detour refuses a second tile in an occupied place; a failure after
// that leaves the place empty. Detour reads the new tile's place from the header inside `data`,
// which therefore has to agree with `tile`.
bool DetourMesh::set_tile(TileCoord tile, const unsigned char* data, std::size_t size) {
    if (const dtTileRef old = navmesh_->getTileRefAt(tile.x, tile.z, 0)) navmesh_->removeTile(old, nullptr, nullptr);
    if (size == 0) return true;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data, size);
    // On success the mesh owns the copy and frees it with the tile; on failure it is still ours to
    // free.
    if (dtStatusFailed(navmesh_->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(copy);
        return false;
    }
    return true;
}

int DetourMesh::tile_count() const {
    const dtNavMesh& m = *navmesh_;
    int n = 0;
    // getMaxTiles() counts slots, and a slot without a header holds no tile.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) ++n;
    return n;
}

int DetourMesh::poly_count() const {
    const dtNavMesh& m = *navmesh_;
    int n = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::optional<MeshPoint> DetourMesh::nearest(const Vec3& p, const Vec3& half_extents) const {
    if (!finite(p) || !finite(half_extents)) return std::nullopt;
    dtPolyRef ref = 0;
    MeshPoint out;
    // Detour reports success with a zero reference when it finds no polygon in the box, so both
    // are tested.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &half_extents.x, filter_.get(), &ref, &out.position.x)) || !ref)
        return std::nullopt;
    out.poly = ref;
    return out;
}

std::optional<Vec3> DetourMesh::nearest_within(const Vec3& p, float radius) const {
    if (!finite(p) || !std::isfinite(radius) || radius < 0.0f) return std::nullopt;
    const Vec3 half{radius, radius, radius};
    NearestByDistance best(*query_, &p.x);
    query_->queryPolygons(&p.x, &half.x, filter_.get(), &best);
    // The box reaches past the radius at its corners: with radius 2, a point off by (2, 0, 2) has
    // squared distance 8, above 4, and is refused.
    if (best.best_distance > radius * radius) return std::nullopt;
    return Vec3{best.best[0], best.best[1], best.best[2]};
}

NavPath DetourMesh::find_path(const Vec3& from, const Vec3& to, const Vec3& half_extents) const {
    NavPath path;
    const auto start = nearest(from, half_extents);
    const auto end = nearest(to, half_extents);
    if (!start || !end) return path;
    std::vector<dtPolyRef> polys(max_path_polys);
    int count = 0;
    const dtStatus status = query_->findPath(start->poly, end->poly, &start->position.x, &end->position.x,
                                             filter_.get(), polys.data(), &count, max_path_polys);
    if (dtStatusFailed(status) || count == 0) return path;
    // A search that cannot reach the goal still succeeds with the best part found. For a goal in
    // polygon D, a result of A, B, C is partial, and the walk ends at the point of C closest to
    // `to`.
    const bool whole = polys[static_cast<std::size_t>(count - 1)] == end->poly && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    Vec3 goal = end->position;
    if (!whole) query_->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &to.x, &goal.x, nullptr);
    std::vector<float> points(static_cast<std::size_t>(max_path_polys) * 3);
    int corners = 0;
    if (dtStatusFailed(query_->findStraightPath(&start->position.x, &goal.x, polys.data(), count, points.data(), nullptr,
                                                nullptr, &corners, max_path_polys)))
        return path;
    for (int i = 0; i < corners; ++i) {
        const float* c = &points[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.status = whole ? NavPathStatus::complete : NavPathStatus::partial;
    return path;
}

std::optional<DetourMesh::Walk> DetourMesh::raycast(const Vec3& from, const Vec3& to, const Vec3& half_extents) const {
    const auto start = nearest(from, half_extents);
    if (!start || !finite(to)) return std::nullopt;
    dtPolyRef visited[max_path_polys];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = max_path_polys;
    if (dtStatusFailed(query_->raycast(start->poly, &start->position.x, &to.x, filter_.get(), 0, &hit)) || hit.pathCount == 0)
        return std::nullopt;
    Walk w;
    w.start = start->position;
    // Detour leaves t at the float maximum when nothing stops the ray, hence the 1 below. From (0,
    // 0, 0) to (8, 0, 0), t = 0.25 ends the walk at (2, 0, 0).
    w.blocked = hit.t <= 1.0f;
    const float t = w.blocked ? hit.t : 1.0f;
    // The ray runs in the ground plane; the height is the last polygon's under the stop.
    w.end = start->position + (to - start->position) * t;
    float y = w.end.y;
    // When the stop falls just outside the polygon the lookup fails, and the height interpolated
    // along the ray is kept.
    if (dtStatusSucceed(query_->getPolyHeight(visited[hit.pathCount - 1], &w.end.x, &y))) w.end.y = y;
    if (w.blocked) w.normal = Vec3{hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]};
    return w;
}

bool DetourMesh::is_valid(PolyRef poly) const { return query_->isValidPolyRef(poly, filter_.get()); }

}  // namespace fm::nav
