#include "content/terrain_generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "content/nest/nest_site.hpp"

namespace fm::content {
namespace {

constexpr float cell = terrain_size / static_cast<float>(terrain_resolution - 1);

// Hills: fractal gradient noise around a base height.
constexpr float base_height = 128.0f;
constexpr float hill_amplitude = 36.0f;
constexpr float hill_wavelength = 240.0f;
constexpr int octaves = 5;

// The apron around the entrance: level ground (with a slight ripple away from the cutting) over a
// core that reaches 15 units past the area the nest lies under, with a wobbly rim that blends back
// into the hills.
constexpr float apron_x0 = 425.0f, apron_x1 = 535.0f, apron_z1 = 55.0f;
constexpr float apron_rim = 15.0f;
constexpr float apron_blend = 110.0f;
constexpr float apron_ripple = 1.2f;

// The cutting is sunk over the corridor and one sample spacing beyond it, so that no terrain
// triangle rises inside the corridor; the walls cover the rest of the slope.
constexpr float cut_half = nest_site::tunnel_width * 0.5f + cell + 0.01f;
static_assert(nest_site::cutting_half_width >= cut_half + cell, "the cutting's walls must hide the terrain's slope");
// How far the ground stays below the cutting's floor slab (hidden inside it); the depth grows from
// nothing at the mouth, so that the ground meets the floor there without a step.
constexpr float cut_depth = 0.3f;

std::uint64_t mix64(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Sixteen unit directions as constants, so that no maths library rounds them differently.
constexpr std::array<Vec2, 16> directions{{{1.0f, 0.0f},
                                           {0.9238795f, 0.3826834f},
                                           {0.7071068f, 0.7071068f},
                                           {0.3826834f, 0.9238795f},
                                           {0.0f, 1.0f},
                                           {-0.3826834f, 0.9238795f},
                                           {-0.7071068f, 0.7071068f},
                                           {-0.9238795f, 0.3826834f},
                                           {-1.0f, 0.0f},
                                           {-0.9238795f, -0.3826834f},
                                           {-0.7071068f, -0.7071068f},
                                           {-0.3826834f, -0.9238795f},
                                           {0.0f, -1.0f},
                                           {0.3826834f, -0.9238795f},
                                           {0.7071068f, -0.7071068f},
                                           {0.9238795f, -0.3826834f}}};

Vec2 lattice_gradient(std::uint64_t seed, std::int64_t ix, std::int64_t iz) {
    std::uint64_t h = mix64(seed ^ mix64(static_cast<std::uint64_t>(ix) * 0x632be59bd9b4e019ull ^
                                     static_cast<std::uint64_t>(iz) * 0x85157af5ull));
    return directions[h & 15u];
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Gradient noise in about [-1, 1], lattice spacing 1.
float gradient_noise(std::uint64_t seed, float x, float z) {
    float fx = std::floor(x), fz = std::floor(z);
    auto ix = static_cast<std::int64_t>(fx), iz = static_cast<std::int64_t>(fz);
    float tx = x - fx, tz = z - fz;
    auto corner = [&](int dx, int dz) {
        Vec2 g = lattice_gradient(seed, ix + dx, iz + dz);
        return g.x * (tx - static_cast<float>(dx)) + g.y * (tz - static_cast<float>(dz));
    };
    float u = fade(tx), v = fade(tz);
    float bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    float top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return (bottom + (top - bottom) * v) * 1.4142135f;
}

float hills(std::uint64_t seed, float x, float z) {
    float sum = 0.0f, amplitude = 1.0f, frequency = 1.0f / hill_wavelength, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        std::uint64_t s = mix64(seed + static_cast<std::uint64_t>(o) * 0x2545f4914f6cdd1dull);
        // Each octave is shifted so that their lattices do not line up at the origin.
        float shift = static_cast<float>(s >> 40) / static_cast<float>(1u << 24) * 97.0f;
        sum += amplitude * gradient_noise(s, x * frequency + shift, z * frequency - shift);
        norm += amplitude;
        amplitude *= 0.45f;
        frequency *= 2.0f;
    }
    return base_height + hill_amplitude * sum / norm;
}

float smooth_blend(float edge0, float edge1, float v) {
    float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to the apron's core (negative inside); the core is open towards -z.
float apron_distance(float x, float z) {
    float dx = std::max(apron_x0 - x, x - apron_x1), dz = z - apron_z1;
    if (dx <= 0.0f && dz <= 0.0f) return std::max(dx, dz);
    dx = std::max(dx, 0.0f);
    dz = std::max(dz, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// Distance to the cutting's centre line.
float cutting_distance(float x, float z) {
    float dz = z - std::clamp(z, nest_site::portal_z, nest_site::mouth_z);
    float dx = x - nest_site::entrance_x;
    return std::sqrt(dx * dx + dz * dz);
}

// Height of the ground around the entrance, and how much of it (1 on the apron, falling to 0 in
// the hills). The rim moves outward only, so the core stays level whatever the seed.
std::pair<float, float> apron(std::uint64_t seed, float x, float z) {
    float n = std::clamp(gradient_noise(mix64(seed ^ 0xa9a9a9a9ull), x / 120.0f, z / 120.0f), -1.0f, 1.0f);
    float rim = apron_rim * (0.5f * n - 0.5f);
    float weight = 1.0f - smooth_blend(0.0f, apron_blend, apron_distance(x, z) + apron_rim + rim);
    float ripple = apron_ripple * gradient_noise(mix64(seed ^ 0x5c5c5c5cull), x / 60.0f, z / 60.0f) *
                   smooth_blend(14.0f, 40.0f, cutting_distance(x, z));
    return {nest_site::ground_height + ripple, weight};
}

// The ground under the entrance cutting, or `h` where there is no cutting.
float sink_cutting(float h, float x, float z) {
    if (std::abs(x - nest_site::entrance_x) > cut_half || z > nest_site::mouth_z) return h;
    float depth = cut_depth * std::clamp((nest_site::mouth_z - z) / 2.0f, 0.0f, 1.0f);
    return std::min(h, nest_site::entrance_floor(z) - depth);
}

}  // namespace

TerrainData generate_terrain(std::uint64_t seed) {
    std::vector<float> heights(static_cast<std::size_t>(terrain_resolution) * terrain_resolution);
    generate_terrain_rows(seed, 0, terrain_resolution, heights);
    return TerrainData(terrain_resolution, terrain_size, std::move(heights));
}

void generate_terrain_rows(std::uint64_t seed, int first_row, int end_row, std::vector<float>& heights) {
    heights.resize(static_cast<std::size_t>(terrain_resolution) * terrain_resolution);
    for (int iz = std::max(first_row, 0); iz < std::min(end_row, terrain_resolution); ++iz) {
        float z = static_cast<float>(iz) * cell;
        for (int ix = 0; ix < terrain_resolution; ++ix) {
            float x = static_cast<float>(ix) * cell;
            auto [ground, w] = apron(seed, x, z);
            float h = hills(seed, x, z) * (1.0f - w) + ground * w;
            heights[static_cast<std::size_t>(iz) * terrain_resolution + static_cast<std::size_t>(ix)] =
                sink_cutting(h, x, z);
        }
    }
}

}  // namespace fm::content
