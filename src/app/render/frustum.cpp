#include "app/render/frustum.hpp"

namespace fm::app {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix; a point is inside when -w <= x, y, z <= w in clip space.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::sees_sphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

bool Frustum::sees_box(const Vec3& lo, const Vec3& hi) const {
    for (const Vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const Vec3 far{p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z};
        if (glm::dot(Vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace fm::app
