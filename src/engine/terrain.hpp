#pragma once
// The surface: a heightmap over x and z, placed at its object's position, with the drawing
// settings that the graphics options change.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

// Height samples on a square grid. Heights are in world units above the terrain's origin.
class TerrainData {
public:
    // resolution samples per side (at least 2) spread over size_xz units on x and z.
    TerrainData(int resolution, float size_xz, std::vector<float> heights);

    int resolution() const { return resolution_; }
    float size_xz() const { return size_xz_; }
    float cell() const { return cell_; }
    float min_height() const { return min_height_; }
    float max_height() const { return max_height_; }
    const std::vector<float>& heights() const { return heights_; }
    // Sample (ix, iz), clamped to the grid. Inline: every walking body reads several a frame.
    float at(int ix, int iz) const {
        ix = std::clamp(ix, 0, resolution_ - 1);
        iz = std::clamp(iz, 0, resolution_ - 1);
        return heights_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolution_) + static_cast<std::size_t>(ix)];
    }

    // The four samples of one grid cell, kept by a caller that asks about nearby points often:
    // a walker stays in a cell for dozens of frames, and its samples may be far off in memory.
    struct Cell {
        const TerrainData* data = nullptr;  // whose samples these are
        int ix = -1, iz = -1;
        float h00 = 0.0f, h10 = 0.0f, h01 = 0.0f, h11 = 0.0f;
    };

    // Bilinear height at local x, z (clamped to the grid).
    float height(float x, float z) const;
    // The same height, read from `cell` when the point lies in it; `cell` then holds the point's.
    float height(float x, float z, Cell& cell) const;
    // Surface normal at normalised coordinates (0..1 over the grid), interpolated between samples.
    Vec3 normal(float nx, float nz) const;
    // Stable fingerprint of the samples, for caches derived from them.
    std::uint64_t fingerprint() const;

private:
    Vec3 sample_normal(int ix, int iz) const;

    int resolution_;
    float size_xz_;
    float cell_;
    float min_height_ = 0.0f;
    float max_height_ = 0.0f;
    std::vector<float> heights_;  // row-major: index = iz * resolution + ix
};

class Terrain : public Component {
public:
    std::shared_ptr<const TerrainData> data;

    // Drawing settings (the renderer reads them; the graphics options set them).
    float basemap_distance = 1000.0f;        // beyond: the low-detail base map
    float tree_billboard_distance = 50.0f;   // beyond: trees as billboards
    float tree_distance = 2000.0f;           // beyond: no trees
    bool draw_trees = true;
    float detail_object_distance = 80.0f;    // grass and small plants up to here
    float detail_object_density = 1.0f;      // 0..1
    bool draw_heightmap = true;              // false when a mesh copy of the terrain is drawn instead

    // World position of the terrain's corner (x and z start here) and its size.
    Vec3 position() const;
    Vec3 size() const;
    // World height of the surface below a world point (x and z clamped to the terrain).
    float sample_height(const Vec3& world) const;
    // The same, with a cell memo of the caller's (see TerrainData::Cell).
    float sample_height(const Vec3& world, TerrainData::Cell& cell) const;
    // Surface normal at normalised coordinates: (x - position.x) / size.x, likewise z.
    Vec3 interpolated_normal(float nx, float nz) const;
    // Normal at a world point.
    Vec3 normal_at(const Vec3& world) const;
    bool contains_xz(const Vec3& world) const;

    // The scene's terrain, or nullptr.
    static Terrain* find(const Scene& scene);
};

}  // namespace fm
