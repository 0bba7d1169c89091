/*
 * Turns a square grid of height samples into a continuous surface that can be asked for heights
 * and normals. TerrainData works in the grid's own space: a query is scaled to grid coordinates,
 * held to the grid, split into a cell index and a fraction, and blended from four corners. Terrain
 * subtracts its object's position before asking and adds the height back afterwards; the object's
 * rotation and scale play no part. Without data its queries fall back to a flat surface at the
 * object's height.
 */
#include "engine/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/scene.hpp"

namespace fm {
namespace {

// A grid coordinate within [0, last]. NaN passes every std::clamp unchanged, and converting it
// to an index is undefined, so it reads the first sample instead.
float on_grid(float g, int resolution) { return g >= 0.0f ? std::min(g, static_cast<float>(resolution - 1)) : 0.0f; }

}  // namespace

TerrainData::TerrainData(int resolution, float size_xz, std::vector<float> heights)
    : resolution_(resolution), size_xz_(size_xz), heights_(std::move(heights)) {
    // These checks must come first: they guarantee a nonzero divisor for the cell size and at
    // least four samples for the minimum and maximum.
    if (resolution_ < 2 || size_xz_ <= 0.0f ||
        heights_.size() != static_cast<std::size_t>(resolution_) * static_cast<std::size_t>(resolution_))
        throw std::invalid_argument("terrain: resolution, size and number of heights do not match");
    // Samples sit on both edges, so there is one cell fewer than samples: 3 samples over 10 units
    // give cells of 5.
    cell_ = size_xz_ / static_cast<float>(resolution_ - 1);
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    min_height_ = *lo;
    max_height_ = *hi;
}

float TerrainData::height(float x, float z) const {
    Cell cell;
    return height(x, z, cell);
}

float TerrainData::height(float x, float z, Cell& cell) const {
    float gx = on_grid(x / cell_, resolution_);
    float gz = on_grid(z / cell_, resolution_);
    // The far edge belongs to the last cell. With 3 samples and cells of 5, x = 7 gives gx 1.4,
    // cell 1, fraction 0.4; x = 12 is held to gx 2, cell 1, fraction 1, which reads the last
    // sample.
    int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    // A default Cell has null data, so its first use loads the samples.
    if (cell.data != this || ix != cell.ix || iz != cell.iz) {
        // ix and iz lie in [0, resolution - 2]: the cell's samples need no clamping.
        const float* row = heights_.data() + static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolution_) +
                           static_cast<std::size_t>(ix);
        const float* next = row + resolution_;
        cell = {this, ix, iz, row[0], row[1], next[0], next[1]};
    }
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    return (cell.h00 * (1 - fx) + cell.h10 * fx) * (1 - fz) + (cell.h01 * (1 - fx) + cell.h11 * fx) * fz;
}

Vec3 TerrainData::sample_normal(int ix, int iz) const {
    float dx = (at(ix + 1, iz) - at(ix - 1, iz)) / (2.0f * cell_);
    float dz = (at(ix, iz + 1) - at(ix, iz - 1)) / (2.0f * cell_);
    // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz): a slope of 1 along x gives about
    // (-0.71, 0.71, 0).
    return glm::normalize(Vec3{-dx, 1.0f, -dz});
}

Vec3 TerrainData::normal(float nx, float nz) const {
    float gx = on_grid(nx * static_cast<float>(resolution_ - 1), resolution_);
    float gz = on_grid(nz * static_cast<float>(resolution_ - 1), resolution_);
    int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    Vec3 n = (sample_normal(ix, iz) * (1 - fx) + sample_normal(ix + 1, iz) * fx) * (1 - fz) +
             (sample_normal(ix, iz + 1) * (1 - fx) + sample_normal(ix + 1, iz + 1) * fx) * fz;
    // A blend of differing unit vectors is shorter than 1. It cannot vanish, since each has a
    // positive y.
    return glm::normalize(n);
}

std::uint64_t TerrainData::fingerprint() const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw samples
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    // Resolution and size are mixed in too, so equal samples spread over another area give another
    // value.
    mix(&resolution_, sizeof resolution_);
    mix(&size_xz_, sizeof size_xz_);
    mix(heights_.data(), heights_.size() * sizeof(float));
    return h;
}

Vec3 Terrain::position() const { return transform().position(); }

Vec3 Terrain::size() const {
    if (!data) return Vec3{0.0f};
    // The height spans from the lower of zero and the lowest sample: samples from 2 to 10 give 10,
    // samples from -3 to 10 give 13.
    return {data->size_xz(), data->max_height() - std::min(0.0f, data->min_height()), data->size_xz()};
}

float Terrain::sample_height(const Vec3& world) const {
    TerrainData::Cell cell;
    return sample_height(world, cell);
}

float Terrain::sample_height(const Vec3& world, TerrainData::Cell& cell) const {
    if (!data) return position().y;
    Vec3 p = position();
    return p.y + data->height(world.x - p.x, world.z - p.z, cell);
}

Vec3 Terrain::interpolated_normal(float nx, float nz) const { return data ? data->normal(nx, nz) : axis::up; }

Vec3 Terrain::normal_at(const Vec3& world) const {
    if (!data) return axis::up;
    Vec3 p = position();
    return data->normal((world.x - p.x) / data->size_xz(), (world.z - p.z) / data->size_xz());
}

bool Terrain::contains_xz(const Vec3& world) const {
    if (!data) return false;
    Vec3 p = position();
    // The edges count as inside, and a NaN coordinate as outside.
    return world.x >= p.x && world.z >= p.z && world.x <= p.x + data->size_xz() && world.z <= p.z + data->size_xz();
}

Terrain* Terrain::find(const Scene& scene) { return scene.find_component<Terrain>(); }

}  // namespace fm
