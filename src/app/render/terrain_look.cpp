#include "app/render/terrain_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/terrain.hpp"

namespace fm::app {
namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color mix_color(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

float cell_hash(int x, int z, std::uint32_t salt) {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ mix(static_cast<std::uint32_t>(z) + 0x632be5abu) ^ (salt * 0x85ebca77u));
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float value_noise(float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    const float a = cell_hash(ix, iz, 7), b = cell_hash(ix + 1, iz, 7), c = cell_hash(ix, iz + 1, 7), d = cell_hash(ix + 1, iz + 1, 7);
    return (a + (b - a) * tx) * (1.0f - tz) + (c + (d - c) * tx) * tz;
}

Color ground_color(const Vec3& world, float h, const Vec3& normal) {
    const float slope = 1.0f - std::clamp(normal.y, 0.0f, 1.0f);
    const float n = 0.6f * value_noise(world.x * 0.035f, world.z * 0.035f) + 0.4f * value_noise(world.x * 0.21f, world.z * 0.21f);
    const Color lush{0.33f, 0.52f, 0.19f, 1.0f};
    const Color deep{0.19f, 0.37f, 0.13f, 1.0f};
    const Color dry{0.55f, 0.54f, 0.29f, 1.0f};
    const Color soil{0.46f, 0.35f, 0.23f, 1.0f};
    const Color rock{0.47f, 0.45f, 0.41f, 1.0f};
    Color c = mix_color(deep, lush, n);
    c = mix_color(c, dry, smoothstep(0.6f, 0.95f, h + 0.15f * (n - 0.5f)) * 0.7f);
    c = mix_color(c, deep, smoothstep(0.25f, 0.0f, h) * 0.5f);
    // Bare patches where the noise dips, and bare earth on the slopes.
    c = mix_color(c, soil, smoothstep(0.22f, 0.12f, n) * 0.55f);
    c = mix_color(c, soil, smoothstep(0.12f, 0.3f, slope));
    c = mix_color(c, rock, smoothstep(0.4f, 0.6f, slope));
    return c;
}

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
            if (n.y < 0.85f) continue;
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
