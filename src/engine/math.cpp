/*
 * Vector, quaternion and scalar helpers on top of glm, taking and returning angles in degrees
 * apart from the two unit converters. Directions that count as zero give the identity rotation or
 * an angle of 0, since they cannot be normalized. Sines and cosines are limited to their valid
 * range before asin and acos, because rounding can push them just past 1 and the result would be
 * NaN.
 */
#include "engine/math.hpp"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

constexpr float pi = 3.14159265358979323846f;

// Quaternion from an orthonormal basis given as its three axes.
Quat from_basis(const Vec3& x, const Vec3& y, const Vec3& z) {
    glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

// Returns b, negated if needed: q and -q are the same rotation, and the one with a non-negative
// dot product is the nearer to blend towards.
Quat shorter_arc(const Quat& a, const Quat& b) { return glm::dot(a, b) < 0.0f ? -b : b; }

}  // namespace

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    if (is_zero(forward)) return identity_rotation;
    Vec3 z = normalized(forward);
    Vec3 x = glm::cross(up, z);  // in a left-handed frame, right = up x forward
    // The sign flips the borrowed forward axis, so that looking straight up and straight down both
    // give axis::right for x.
    if (is_zero(x)) {
        // Looking straight along `up`: keep the result continuous by borrowing a world axis.
        x = glm::cross(std::abs(z.y) < 0.999f ? axis::up : axis::forward * -glm::sign(z.y), z);
        if (is_zero(x)) x = axis::right;
    }
    // `up` need not be perpendicular to `forward`, so this cross product can be shorter than 1. y
    // then comes out at unit length by itself, and forward is kept exactly while up is only
    // approached.
    x = normalized(x);
    Vec3 y = glm::cross(z, x);
    return from_basis(x, y, z);
}

Quat from_to_rotation(const Vec3& from, const Vec3& to) {
    if (is_zero(from) || is_zero(to)) return identity_rotation;
    Vec3 a = normalized(from), b = normalized(to);
    float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return identity_rotation;
    // For opposite vectors the cross product vanishes and gives no axis. A half turn about any
    // perpendicular axis will do: one from axis::right, or from axis::up when a lies along right.
    if (d < -0.999999f) {
        Vec3 orth = glm::cross(axis::right, a);
        if (is_zero(orth)) orth = glm::cross(axis::up, a);
        return glm::angleAxis(pi, normalized(orth));
    }
    return glm::angleAxis(std::acos(d), normalized(glm::cross(a, b)));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, shorter_arc(a, b), clamp01(t)));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat c = shorter_arc(a, b);
    Quat r{a.w + (c.w - a.w) * t, a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t};
    return glm::normalize(r);
}

float angle_between(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45,
    // so 90 degrees. abs treats q and -q as equal.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return radians_to_degrees(2.0f * std::acos(d));
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    float angle = angle_between(from, to);
    // Also keeps the division below from dividing by zero. With 90 degrees to go and a step of 30,
    // t is 1/3.
    if (angle <= 0.0f) return to;
    return slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Quat angle_axis(float degrees, const Vec3& a) {
    if (is_zero(a)) return identity_rotation;
    return glm::angleAxis(degrees_to_radians(degrees), normalized(a));
}

Quat euler(const Vec3& d) {
    // z first, then x, then y, each about a fixed world axis.
    return angle_axis(d.y, axis::up) * angle_axis(d.x, axis::right) * angle_axis(d.z, axis::forward);
}

Vec3 euler_angles(const Quat& q) {
    // R = Ry * Rx * Rz. Row 1 column 2 of R is -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch the four entries read here are all close to 0, and atan2
    // would return mostly rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is known; put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = std::fmod(radians_to_degrees(rad), 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float; this
        // brings it back to 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

float angle_between(const Vec3& a, const Vec3& b) {
    if (is_zero(a) || is_zero(b)) return 0.0f;
    float d = glm::dot(normalized(a), normalized(b));
    return radians_to_degrees(std::acos(std::clamp(d, -1.0f, 1.0f)));
}

float signed_angle(const Vec3& a, const Vec3& b, const Vec3& ax) {
    float angle = angle_between(a, b);
    // Only the sign of the dot product counts, so ax need not have unit length. Opposite vectors
    // give +180 or -180 by rounding alone, or +180 when the cross product is exactly zero.
    return glm::dot(ax, glm::cross(a, b)) < 0.0f ? -angle : angle;
}

float round_half_even(float v) {
    float r = std::round(v);  // halves away from zero
    // Halving first sends a tie to the even neighbour: 2.5 becomes 2 * round(1.25) = 2, and 3.5
    // becomes 2 * round(1.75) = 4.
    if (std::abs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v / 2.0f);
    return r;
}

int round_half_even_to_int(float v) { return static_cast<int>(round_half_even(v)); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Landing on the target avoids overshoot. The test for 0 matters when max_distance is
    // negative, where the first test fails and d / len would divide by zero.
    if (len <= max_distance || len == 0.0f) return target;
    return current + d / len * max_distance;
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + glm::sign(target - current) * max_delta;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float degrees_to_radians(float degrees) { return degrees * pi / 180.0f; }
float radians_to_degrees(float radians) { return radians * 180.0f / pi; }

}  // namespace fm
