// The bounds the world works out itself for spheres and capsules must be Bullet's to the bit: the
// broadphase finds pairs, and wakes bodies, by them, so any difference would change the game.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/physics/shape_bounds.hpp"

namespace fm::test {
namespace {

struct ShapeCase {
    const char* label;
    std::shared_ptr<btCollisionShape> shape;
};

struct PoseCase {
    const char* label;
    btTransform pose;
};

btTransform turned(const btVector3& axis, btScalar angle, const btVector3& at) {
    return btTransform(btQuaternion(axis.normalized(), angle), at);
}

void expect_same(const btVector3& mine, const btVector3& bullets, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mine[i], bullets[i]) << what << " axis " << i;
}

TEST(PhysicsShapeBounds, SpheresAndCapsulesMatchBulletToTheBitInEveryPose) {
    const ShapeCase shapes[] = {
        {"ant senses", std::make_shared<btSphereShape>(2.0f)},
        {"small sphere", std::make_shared<btSphereShape>(0.013f)},
        {"ant body along z", std::make_shared<btCapsuleShapeZ>(0.45f, 1.6f)},
        {"capsule along x", std::make_shared<btCapsuleShapeX>(0.3f, 2.7f)},
        {"upright capsule", std::make_shared<btCapsuleShape>(1.5f, 0.0f)},
        {"box (left to the shape)", std::make_shared<btBoxShape>(btVector3(0.5f, 1.0f, 2.0f))},
    };
    const PoseCase poses[] = {
        {"unturned at the origin", btTransform::getIdentity()},
        {"facing a heading far out", turned({0, 1, 0}, 0.6457718f, {512.3f, 17.25f, 988.1f})},
        {"on a slope", turned({0.3f, 1.0f, -0.2f}, 1.1f, {-3.5f, 0.125f, 41.0f})},
        {"on its back", turned({1, 0, 0}, 3.1415927f, {250.0f, -12.75f, 0.5f})},
        {"a quarter turn", turned({0, 0, 1}, 1.5707964f, {7.0f, 7.0f, 7.0f})},
    };
    for (const ShapeCase& s : shapes)
        for (const PoseCase& p : poses) {
            btVector3 lo, hi, bullet_lo, bullet_hi;
            fm::detail::shape_bounds(fm::detail::extent_of(*s.shape), *s.shape, p.pose, lo, hi);
            s.shape->getAabb(p.pose, bullet_lo, bullet_hi);
            const std::string what = std::string(s.label) + ", " + p.label;
            expect_same(lo, bullet_lo, what + ": low corner");
            expect_same(hi, bullet_hi, what + ": high corner");
        }
}

}  // namespace
}  // namespace fm::test
