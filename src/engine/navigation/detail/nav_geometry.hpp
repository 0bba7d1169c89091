#pragma once
// The geometry a navigation mesh is built from, copied out of the scene: the terrain (shared, its
// samples never change) and the NavSource meshes as world-space triangles. Worker threads read the
// copy while the scene goes on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/navigation/detail/tile_grid.hpp"

namespace fm {
class Scene;
class SceneObject;
class TerrainData;
}  // namespace fm

namespace fm::nav {

// Vertices and triangles for Recast, in world space.
struct TriangleSoup {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each
    float min_y = 0.0f;
    float max_y = 0.0f;
    bool empty() const { return triangles.empty(); }
};

class NavGeometry {
public:
    // The scene's terrain and the sources that count; with a region, only sources whose bounds
    // reach into it.
    static NavGeometry gather(const Scene& scene, const TileGrid& grid, const Bounds* region = nullptr);

    // Changes whenever the terrain, a counted mesh or its placement does; the order of objects in
    // the scene does not matter. A region's digest leaves the terrain's samples out.
    std::uint64_t digest() const { return digest_; }
    // Mesh triangles left out for broken vertices.
    std::size_t skipped_triangles() const { return skipped_; }
    // Tiles with any geometry in their square, in row order.
    std::vector<TileCoord> tiles() const;
    // Everything inside a tile's build area.
    TriangleSoup tile_input(TileCoord tile) const;

private:
    bool add_mesh_triangle(const Vec3& a, const Vec3& b, const Vec3& c);

    TileGrid grid_;
    std::shared_ptr<const TerrainData> terrain_;
    Vec3 terrain_origin_{0.0f};
    std::vector<Vec3> mesh_vertices_;  // three per triangle
    // Mesh triangles by the tiles whose build area they touch.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> bins_;
    std::vector<Bounds> openings_;  // footprints of the sources that open the terrain
    std::size_t skipped_ = 0;
    std::uint64_t digest_ = 0;
};

// World bounds of the NavSource meshes of an object and its descendants, including those being
// destroyed (a link being switched off by its piece's destruction still needs them).
Bounds piece_bounds(const SceneObject& piece);

}  // namespace fm::nav
