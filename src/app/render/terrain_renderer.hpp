#pragma once
// Draws a Terrain: the heightmap in square chunks whose detail halves with each doubling of the
// camera's distance (the full-detail radius is the terrain's base-map distance, at least 40
// units), skirts hiding the seams between levels, grained by the noise texture; grass tufts up to
// the detail distance, thinned by the detail density, and trees up to the tree distance from what
// the camera looks at (View::focus), as billboards beyond the billboard distance from the eye, on
// the terrain and the land around it. Chunks are
// built on demand within a budget, which gives the loading screen its progress.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/render/gpu_mesh.hpp"
#include "app/render/lit_program.hpp"
#include "app/render/terrain_look.hpp"

namespace fm {
class Terrain;
class TerrainData;
}  // namespace fm

namespace fm::app {

class TerrainRenderer {
public:
    static constexpr int chunk_cells = 32;
    static constexpr int levels = 5;

    TerrainRenderer();
    ~TerrainRenderer();

    // Builds up to `budget` pieces (chunk levels, grass patches) that a camera at `eye` needs;
    // returns the share of the needed pieces that are ready, 0 to 1.
    float prepare(const Terrain& terrain, const Vec3& eye, float far_clip, int budget);
    // With the lit program bound and the view's uniforms set.
    void draw_ground(const Terrain& terrain, const View& view);
    void draw_plants(const Terrain& terrain, const View& view);

    int triangles_drawn() const { return triangles_; }

private:
    struct Chunk {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // sample range, beyond the terrain's for the land around
        bool ground = true;                   // false beyond the terrain: grass only
        Vec3 lo{0.0f}, hi{0.0f};             // world bounds
        std::array<std::optional<GpuMesh>, levels> meshes;
        std::vector<Instance> grass;
        InstanceBuffer grass_buffer;
        bool grass_built = false;
    };

    void rebuild_for(const Terrain& terrain);
    int level_for(const Terrain& terrain, const Chunk& c, const Vec3& eye) const;
    float distance_to(const Chunk& c, const Vec3& eye) const;
    Mesh chunk_mesh(const Terrain& terrain, const Chunk& c, int level) const;
    void build_grass(const Terrain& terrain, Chunk& c);

    std::weak_ptr<const TerrainData> data_;
    const TerrainData* data_key_ = nullptr;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<Plant> trees_;
    std::array<GpuMesh, 3> tree_meshes_, billboard_meshes_;
    GpuMesh grass_mesh_;
    InstanceBuffer tree_stream_;
    std::vector<Instance> scratch_;
    int triangles_ = 0;
};

}  // namespace fm::app
