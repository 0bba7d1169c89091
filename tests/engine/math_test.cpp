/*
 * Checks the rotation, angle, rounding and colour helpers against values worked out by hand. Many
 * rotations are compared by the angle between them or by where they turn an axis, because
 * different Euler angles, and quaternions of opposite sign, can stand for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "vec_near.hpp"

namespace fm {
namespace {

using test::expect_near;

TEST(Math, EulerAppliesZThenXThenYAboutFixedAxes) {
    // Yaw 90 turns forward to +x; pitch 90 turns forward down; roll 90 turns right to up.
    expect_near(euler(0, 90, 0) * axis::forward, {1, 0, 0});
    expect_near(euler(90, 0, 0) * axis::forward, {0, -1, 0});
    expect_near(euler(0, 0, 90) * axis::right, {0, 1, 0});
    // z first, then x, then y: equal to composing the three single rotations in that order.
    Quat composed = euler(0, 30, 0) * euler(20, 0, 0) * euler(0, 0, 10);
    EXPECT_LT(angle_between(euler(20, 30, 10), composed), 1e-3f);
}

TEST(Math, EulerAnglesRoundTripIntoZeroTo360) {
    // Negative inputs can't come back as they went in: -10 may return as 350, which is the same
    // turn within the range.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 200, 350}, {0, 359, 0}, {45, 0, 180}};
    for (const Vec3& c : cases) {
        Vec3 e = euler_angles(euler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_LT(angle_between(euler(e), euler(c)), 0.05f) << c.x << " " << c.y << " " << c.z;
    }
    // At the gimbal lock the rotation still round-trips.
    EXPECT_LT(angle_between(euler(euler_angles(euler(90, 30, 10))), euler(90, 30, 10)), 0.05f);
}

TEST(Math, LookAndFromToRotations) {
    Quat q = look_rotation({1, 0, 0});
    expect_near(q * axis::forward, {1, 0, 0});
    expect_near(q * axis::up, {0, 1, 0});
    expect_near(look_rotation({0, 1, 0}) * axis::forward, {0, 1, 0});  // straight up stays defined
    // A zero vector has no direction to look in, so the result falls back to no rotation.
    EXPECT_LT(angle_between(look_rotation({0, 0, 0}), identity_rotation), 1e-4f);
    expect_near(from_to_rotation({0, 1, 0}, {1, 0, 0}) * Vec3{0, 1, 0}, {1, 0, 0});
    // Opposite vectors have a zero cross product and so no single axis to turn about; the half
    // turn needs an axis chosen for it.
    expect_near(from_to_rotation({0, 0, 1}, {0, 0, -1}) * Vec3{0, 0, 1}, {0, 0, -1});
}

TEST(Math, InterpolationTakesTheShorterArc) {
    // The two yaws are 20 degrees apart through 0 and 340 the other way, so halfway is 0;
    // averaging the numbers would give 180.
    Quat a = euler(0, 10, 0), b = euler(0, 350, 0);
    EXPECT_NEAR(angle_between(slerp(a, b, 0.5f), identity_rotation), 0.0f, 0.05f);
    // A quaternion and its negative are the same rotation, so the sign passed in must not send the
    // blend the long way round.
    EXPECT_NEAR(angle_between(nlerp(a, -b, 0.5f), identity_rotation), 0.0f, 0.05f);
    EXPECT_LT(angle_between(slerp(a, b, 2.0f), b), 0.05f);  // t is clamped
    EXPECT_NEAR(angle_between(rotate_towards(a, b, 5.0f), a), 5.0f, 0.05f);
}

TEST(Math, AnglesZeroVectorsRoundingAndColours) {
    EXPECT_NEAR(angle_between(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90.0f, 1e-3f);
    // Dividing by the zero length would give NaN; the defined answer is 0.
    EXPECT_EQ(angle_between(Vec3{0, 0, 0}, Vec3{0, 0, 1}), 0.0f);
    EXPECT_NEAR(signed_angle({0, 0, 1}, {1, 0, 0}, axis::up), 90.0f, 1e-3f);
    EXPECT_TRUE(is_zero({1e-6f, 0, 0}));
    EXPECT_FALSE(is_zero({1e-4f, 0, 0}));

    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would turn
    // 2.5 into 3.
    const std::pair<float, float> rounding[] = {{2.5f, 2}, {3.5f, 4}, {12.4f, 12}, {12.5f, 12}, {13.5f, 14},
                                                {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.6f, 3}};
    for (auto [v, expected] : rounding) EXPECT_EQ(round_half_even(v), expected) << v;

    // Equality holds while the squared difference stays under 1e-10, so a single channel may be
    // off by just under 1e-5.
    EXPECT_TRUE((Color{0, 1, 0, 1} == Color::green()));
    EXPECT_TRUE((Color{0, 1.0f - 5e-6f, 0, 1} == Color::green()));  // 2.5e-11 < 1e-10
    EXPECT_FALSE((Color{0, 1.0f - 2e-5f, 0, 1} == Color::green()));  // 4e-10
}

}  // namespace
}  // namespace fm
