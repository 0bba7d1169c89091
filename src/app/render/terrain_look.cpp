#include "app/render/terrain_look.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/terrain.hpp"

namespace fm::app {

std::vector<Plant> scatter_trees(const TerrainData& data, const Vec3& origin, float spacing) {
    std::vector<Plant> out;
    const int cells = static_cast<int>(data.size_xz() / spacing);
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            if (cell_hash(ix, iz, 1) > 0.2f) continue;
            const float x = (static_cast<float>(ix) + 0.15f + 0.7f * cell_hash(ix, iz, 2)) * spacing;
            const float z = (static_cast<float>(iz) + 0.15f + 0.7f * cell_hash(ix, iz, 3)) * spacing;
            if (z <= 30.0f || x <= 15.0f || x >= 975.0f) continue;
            const float s = data.size_xz();
            if (data.normal(x / s, z / s).y < 0.9f) continue;
            const int kind = static_cast<int>(cell_hash(ix, iz, 4) * 3.0f);
            out.push_back({origin + Vec3{x, data.height(x, z) - 0.3f, z}, 20.0f + 25.0f * cell_hash(ix, iz, 5),
                           360.0f * cell_hash(ix, iz, 6), kind, 0.85f + 0.3f * cell_hash(ix, iz, 8)});
        }
    return out;
}

std::vector<Plant> scatter_grass(const TerrainData& data, const Vec3& origin, float x0, float z0, float x1, float z1,
                                 float per_unit2) {
    std::vector<Plant> out;
    // Tufts grow in clumps: a coarse grid of candidate spots, each kept where the clump noise is high.
    const float step = 1.0f / std::sqrt(std::max(per_unit2, 1e-4f));
    const int nx = static_cast<int>((x1 - x0) / step), nz = static_cast<int>((z1 - z0) / step);
    const float s = data.size_xz();
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            const int gx = static_cast<int>(x0 / step) + ix, gz = static_cast<int>(z0 / step) + iz;
            const float x = x0 + (static_cast<float>(ix) + cell_hash(gx, gz, 11)) * step;
            const float z = z0 + (static_cast<float>(iz) + cell_hash(gx, gz, 12)) * step;
            if (x >= s || z >= s) continue;
            if (value_noise(x * 0.08f, z * 0.08f) < 0.35f + 0.3f * cell_hash(gx, gz, 13)) continue;
            const Vec3 n = data.normal(x / s, z / s);
            if (n.y < 0.85f || content::entrance_bareness(origin + Vec3{x, 0.0f, z}) > 0.3f) continue;
            out.push_back({origin + Vec3{x, data.height(x, z) - 0.1f, z}, 0.9f + 1.6f * cell_hash(gx, gz, 14),
                           360.0f * cell_hash(gx, gz, 15), 0, 0.8f + 0.4f * cell_hash(gx, gz, 16)});
        }
    // A fixed shuffle keyed by position keeps any prefix spread over the square.
    for (std::size_t i = out.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(cell_hash(static_cast<int>(i), static_cast<int>(x0 + z0), 17) * static_cast<float>(i));
        std::swap(out[i - 1], out[std::min(j, i - 1)]);
    }
    return out;
}

}  // namespace fm::app
