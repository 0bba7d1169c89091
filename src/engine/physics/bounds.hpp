/*
 * Answers point and overlap tests from two stored corners, and nothing here enforces that min
 * stays below max.
 */
#pragma once
// An axis-aligned box in world space.

#include "engine/math.hpp"

namespace fm {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Closed intervals must overlap on all three axes, so boxes that merely share a face count.
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace fm
