/*
 * Expands a 64-bit seed into four words of state and draws every number from them, so the same
 * seed and the same order of calls repeat the same sequence. The whole-number range() and the
 * shape methods may reject draws and try again, so one call can advance the state a varying number
 * of times.
 */
#include "engine/random.hpp"

#include <cmath>
#include <utility>

namespace fm {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must lie from 1 to 63, as a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // Each call advances x, so the four words differ and cannot all be zero, a state next_u64()
    // would never leave.
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable, and exact in a float.
    return static_cast<float>(next_u64() >> 40) / 16777215.0f;
}

float Random::range(float a, float b) {
    float r = a + (b - a) * value();
    // Rounding may step a hair outside; keep the promise of [a, b].
    float lo = std::fmin(a, b), hi = std::fmax(a, b);
    return std::fmin(std::fmax(r, lo), hi);
}

int Random::range(int a, int b) {
    if (b < a) std::swap(a, b);
    // Widened first: the full int range spans 2^32 values, too many for 32 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Lemire's multiply-and-reject: unbiased without division in the common case.
    unsigned __int128 m = static_cast<unsigned __int128>(next_u64()) * span;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    if (low < span) {
        // This is 2^64 mod span, 4 for a span of 6; redrawing lower halves below it leaves each
        // result equally many draws.
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(next_u64()) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 64));
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::inside_unit_sphere() {
    for (;;) {
        // Braces fix the drawing order as x, y, z, which keeps sequences repeatable.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::on_unit_sphere() {
    for (;;) {
        Vec3 p = inside_unit_sphere();
        // Points within 0.001 of the centre are redrawn, as normalizing a near-zero vector is
        // imprecise or divides by zero.
        if (glm::dot(p, p) > 1e-6f) return glm::normalize(p);
    }
}

}  // namespace fm
