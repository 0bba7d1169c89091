/*
 * Turns one tile's triangles into a packed Detour tile by running the Recast stages in sequence,
 * from voxels through regions and contours to polygons. Each stage consumes what the one before
 * produced, so their order is fixed. A tile with nothing to walk on comes back without data and
 * without an error, while a failed stage is named in the error. Smart pointers own the
 * intermediate Recast objects, so the early returns free them.
 */
#include "engine/navigation/detail/tile_builder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace fm::nav {
namespace {

// Carries the library's free function as a template argument, because Recast objects must go back
// through their matching rcFree function and not through delete.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr unsigned short walkable_flag = 1;  // Detour's default filter passes polygons with any flag

rcConfig make_config(const NavBuildSettings& s, const TileGrid& grid, TileCoord tile, const TriangleSoup& input) {
    rcConfig c{};
    c.cs = s.cell_size;
    c.ch = s.cell_height;
    c.walkableSlopeAngle = s.max_slope_degrees;
    // Height and radius round up and climb rounds down, so the agent in voxels is never smaller or
    // a better climber than the real one. With cells 0.2 high, a height of 1.7 becomes 9 cells
    // (from 8.5) and a climb of 0.5 becomes 2 (from 2.5).
    c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    c.walkableClimb = static_cast<int>(std::floor(s.agent_climb / s.cell_height));
    c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    c.maxEdgeLen = static_cast<int>(s.max_edge_length / s.cell_size);
    c.maxSimplificationError = s.max_simplification_error;
    const float cell_area = s.cell_size * s.cell_size;
    // Recast counts region areas in cells: with cells of 0.5 by 0.5, an area of 8 becomes 32
    // cells.
    c.minRegionArea = static_cast<int>(s.min_region_area / cell_area);
    c.mergeRegionArea = static_cast<int>(s.merge_region_area / cell_area);
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tile_cells;
    c.borderSize = TileGrid::border_cells(s);
    // The border is added on both sides, so 64 tile cells with a border of 4 make a field 72 wide.
    // It lets erosion and regions at the tile's edge take the geometry beyond it into account.
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.width;
    c.detailSampleDist = s.detail_sample_distance;
    c.detailSampleMaxError = s.detail_sample_max_error;
    const Vec2 lo = grid.build_min(tile), hi = grid.build_max(tile);
    // A margin above lets the top span see open sky; below keeps the lowest floor inside.
    c.bmin[0] = lo.x;
    c.bmin[1] = input.min_y - 1.0f;
    c.bmin[2] = lo.y;
    c.bmax[0] = hi.x;
    c.bmax[1] = input.max_y + s.agent_height + 1.0f;
    c.bmax[2] = hi.y;
    return c;
}

}  // namespace

TileResult build_tile(const NavBuildSettings& s, const TileGrid& grid, TileCoord tile, const TriangleSoup& input) {
    TileResult result;
    result.tile = tile;
    // Emptiness is judged by triangles, so a tile whose terrain cells are all opened stops here
    // even though it has vertices.
    if (input.empty()) return result;
    auto fail = [&](const char* stage) {
        result.error = std::string("tile (") + std::to_string(tile.x) + ", " + std::to_string(tile.z) + "): " + stage + " failed";
        return result;
    };

    rcContext ctx(false);
    const rcConfig cfg = make_config(s, grid, tile, input);
    const int vertex_count = static_cast<int>(input.vertices.size() / 3);
    const int triangle_count = static_cast<int>(input.triangles.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Triangles start out unwalkable, and the next call marks only those within the slope limit.
    // Steep ones are still rasterized, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangle_count), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), vertex_count, input.triangles.data(),
                            triangle_count, areas.data());
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertex_count, input.triangles.data(), areas.data(),
                              triangle_count, *solid, cfg.walkableClimb))
        return fail("rasterization");
    // This filter can make a low obstacle, such as a kerb, walkable again, so it has to run before
    // the ledge and headroom filters; after them it could restore spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    if (s.filter_ledges) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return fail("compact heightfield");
    solid.reset();
    // Shrinking the walkable area by the agent's radius lets path searches treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return fail("erosion");
    // Watershed regions: the fewest and roundest polygons, so paths need few A* steps.
    if (!rcBuildDistanceField(&ctx, *compact)) return fail("distance field");
    // The watershed partition reads the distance field, which must therefore be built on the
    // compact field first.
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    if (contours->nconts == 0) return result;
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return fail("polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("detail mesh");
    if (polys->npolys == 0) return result;
    if (polys->npolys > max_polys_per_tile) return fail("polygon budget (1,024 a tile)");

    // Recast leaves the polygon flags for the caller to fill. A polygon with flags 0 is refused by
    // the default filter, so without this loop no path could enter the tile.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? walkable_flag : 0;

    // The parameters only point into `polys` and `detail`, so both must stay alive until the tile
    // has been packed.
    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Detour takes these three in world units, so they come from the settings and not from the
    // cell counts in `cfg`.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.agent_climb;
    p.tileX = tile.x;
    // Detour's second tile coordinate runs along the world's z axis.
    p.tileY = tile.z;
    p.tileLayer = 0;
    std::memcpy(p.bmin, polys->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, polys->bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("tile packing");
    // Detour allocated the buffer, so it is copied into the result and then given back through
    // dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    return result;
}

}  // namespace fm::nav
