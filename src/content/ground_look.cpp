/*
 * Derives ground colour purely from position, relative height and normal, so the same inputs give
 * the same colour to whoever asks. cell_hash yields repeatable numbers at whole cells, value_noise
 * blends four of them, and ground_color lays tints over one another by noise, height and slope.
 * The bare earth around the entrance goes on last, so it covers the other tints.
 */
#include "content/ground_look.hpp"

#include <algorithm>
#include <cmath>

#include "content/nest/nest_site.hpp"

namespace fm::content {
namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The edges may be given in falling order: with a = 8 and b = 2.5, x = 8 gives 0 and x = 2.5 gives
// 1. They must differ, or the division has no meaning.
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
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float value_noise(float x, float z) {
    // Floor, not a plain cast, keeps cells even below zero: -0.5 falls in cell -1 with fraction
    // 0.5.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    const float a = cell_hash(ix, iz, 7), b = cell_hash(ix + 1, iz, 7), c = cell_hash(ix, iz + 1, 7), d = cell_hash(ix + 1, iz + 1, 7);
    return (a + (b - a) * tx) * (1.0f - tz) + (c + (d - c) * tx) * tz;
}

float entrance_bareness(const Vec3& world) {
    // Distance out from the cutting's outline, which the earth-coloured wall tops fill; the bare
    // ground also covers the land over the roofed tunnel's first units, above the mouth.
    const float dx = std::max(std::abs(world.x - nest_site::entrance_x) - nest_site::cutting_half_width, 0.0f);
    const float dz = world.z - std::clamp(world.z, nest_site::portal_z - 4.0f, nest_site::mouth_z);
    const float out = std::sqrt(dx * dx + dz * dz);
    // The noise pulls the edge inwards: bareness ends 8 units out where it is 0, but 4.5 units out
    // where it nears 1.
    const float fray = 3.5f * value_noise(world.x * 0.45f, world.z * 0.45f);
    return smoothstep(8.0f, 2.5f, out + fray);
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
    // Slope is one minus the normal's height: soil starts at 0.12, about 28 degrees, and is full
    // at 0.3, about 46. Rock then covers it from about 53 to 66 degrees.
    c = mix_color(c, soil, smoothstep(0.12f, 0.3f, slope));
    c = mix_color(c, rock, smoothstep(0.4f, 0.6f, slope));
    return mix_color(c, soil, entrance_bareness(world));
}

}  // namespace fm::content
