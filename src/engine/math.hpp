#pragma once
// Vectors, rotations and the helpers the rules use, in the game's one convention:
// y up, +z forward, +x right (left-handed); Euler angles in degrees applied z, then x, then y,
// about fixed axes.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline const Quat identity_rotation{1.0f, 0.0f, 0.0f, 0.0f};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // length 1
};

// True when the squared length is below 1e-10: too short to have a direction. Inline, as
// normalized: every creature turns through several of them a frame.
inline bool is_zero(const Vec3& v) { return glm::dot(v, v) < 1e-10f; }
// v scaled to length 1, or zero for a zero vector.
inline Vec3 normalized(const Vec3& v) {
    const float squared = glm::dot(v, v);
    return squared < 1e-10f ? Vec3{0.0f} : v / std::sqrt(squared);
}

// Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as
// possible. A zero forward gives the identity; forward parallel to up picks a stable fallback.
Quat look_rotation(const Vec3& forward, const Vec3& up = axis::up);
// Shortest rotation that turns direction `from` into direction `to`.
Quat from_to_rotation(const Vec3& from, const Vec3& to);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
// Moves `from` towards `to` by at most max_degrees.
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
// Angle between two rotations in degrees, 0 to 180.
float angle_between(const Quat& a, const Quat& b);
Quat angle_axis(float degrees, const Vec3& axis);

// Rotation from Euler angles in degrees: z first, then x, then y, about fixed axes.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
// The Euler angles of a rotation, each in [0, 360).
Vec3 euler_angles(const Quat& q);

// Unsigned angle between two directions in degrees, 0 to 180; 0 when either is zero.
float angle_between(const Vec3& a, const Vec3& b);
// Signed angle from a to b about `axis`, -180 to 180.
float signed_angle(const Vec3& a, const Vec3& b, const Vec3& axis);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float round_half_even(float v);
int round_half_even_to_int(float v);

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance);
float move_towards(float current, float target, float max_delta);
float distance(const Vec3& a, const Vec3& b);
float degrees_to_radians(float degrees);
float radians_to_degrees(float radians);

}  // namespace fm
