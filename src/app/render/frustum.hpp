#pragma once
// The six planes of a camera's view volume, taken from its OpenGL view-projection matrix, for
// throwing away what the camera cannot see before it costs a draw.

#include <array>

#include "engine/math.hpp"

namespace fm::app {

class Frustum {
public:
    explicit Frustum(const Mat4& view_projection);

    // False only when the sphere lies wholly outside one plane (so near a corner it may say
    // true for a sphere that is just out of view, never false for one in view).
    bool sees_sphere(const Vec3& centre, float radius) const;
    bool sees_box(const Vec3& lo, const Vec3& hi) const;

private:
    std::array<Vec4, 6> planes_;  // xyz inward normal (length 1), w offset
};

}  // namespace fm::app
