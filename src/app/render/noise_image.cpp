#include "app/render/noise_image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ground_look.hpp"

namespace fm::app {
namespace {

// Value noise on a lattice of `period` cells over the image, wrapping around, at image
// coordinates u, v in [0, 1).
float tiled_noise(float u, float v, int period, std::uint32_t salt) {
    const float x = u * static_cast<float>(period), z = v * static_cast<float>(period);
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    auto at = [&](int i, int k) { return content::cell_hash(i % period, k % period, salt); };
    const float a = at(ix, iz), b = at(ix + 1, iz), c = at(ix, iz + 1), d = at(ix + 1, iz + 1);
    return (a + (b - a) * tx) * (1.0f - tz) + (c + (d - c) * tx) * tz;
}

// Octaves from `period` cells up, each twice as fine and half as strong, scaled to [0, 1].
float fractal(float u, float v, int period, int octaves, std::uint32_t salt) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * tiled_noise(u, v, period << o, salt + static_cast<std::uint32_t>(o));
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

NoiseImage make_noise_image(int size) {
    NoiseImage image;
    image.size = size;
    const auto n = static_cast<std::size_t>(size);
    image.rgba.resize(n * n * 4u);
    const float inv = 1.0f / static_cast<float>(size);
    // Fractal sums bunch around the middle: the contrast is stretched back out.
    std::vector<float> grain(n * n), banks(n * n);
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv;
            grain[y * n + x] = 0.5f + 1.6f * (fractal(u, v, 16, 3, 101) - 0.5f);
            banks[y * n + x] = 0.5f + 1.7f * (fractal(u, v, 4, 5, 307) - 0.5f);
        }
    // The slope over four pixels either way, scaled so that the steepest banks reach the ends.
    constexpr float slope_scale = 6.0f;
    auto bank = [&](std::size_t x, std::size_t y) { return banks[(y % n) * n + (x % n)]; };
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x) {
            const float du = (bank(x + 4, y) - bank(x + n - 4, y)) * slope_scale;
            const float dv = (bank(x, y + 4) - bank(x, y + n - 4)) * slope_scale;
            std::uint8_t* out = &image.rgba[(y * n + x) * 4u];
            out[0] = byte(grain[y * n + x]);
            out[1] = byte(bank(x, y));
            out[2] = byte(0.5f + du);
            out[3] = byte(0.5f + dv);
        }
    return image;
}

}  // namespace fm::app
