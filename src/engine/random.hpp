#pragma once
// The game's one seedable random source (xoshiro256**), identical on every platform.
// Ranges are inclusive: a decimal from [a, b] may be a or b; a whole number from a to b may be a or b.

#include <cstdint>

#include "engine/math.hpp"

namespace fm {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next_u64();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform decimal in [a, b] (order of a and b does not matter).
    float range(float a, float b);
    // Uniform whole number from a to b, both included (order does not matter).
    int range(int a, int b);
    bool chance(float probability) { return value() < probability; }

    Vec2 inside_unit_circle();
    Vec3 inside_unit_sphere();
    Vec3 on_unit_sphere();

private:
    std::uint64_t seed_ = 1;
    std::uint64_t s_[4]{};
};

}  // namespace fm
