// The bounds the physics works out from a pose for spheres, capsules and boxes must be the very
// numbers the shapes' own getAabb gives: the broadphase, and with it which pairs exist and the
// order they are found in, sees nothing else.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/bullet_world.hpp"

namespace fm::test {
namespace {

using detail::ShapeBounds;

struct Shape {
    std::string name;
    std::shared_ptr<btCollisionShape> shape;
    ShapeBounds::Form form;
};

std::shared_ptr<btCollisionShape> thin_box() {
    auto box = std::make_shared<btBoxShape>(btVector3(2.0f, 0.01f, 0.7f));
    box->setMargin(0.005f);
    return box;
}

std::vector<Shape> shapes() {
    using F = ShapeBounds::Form;
    return {
        {"ant senses", std::make_shared<btSphereShape>(2.0f), F::sphere},
        {"small sphere", std::make_shared<btSphereShape>(0.013f), F::sphere},
        {"capsule along x", std::make_shared<btCapsuleShapeX>(0.45f, 1.6f), F::rotated},
        {"capsule along y", std::make_shared<btCapsuleShape>(1.5f, 0.3f), F::rotated},
        {"ant body, along z", std::make_shared<btCapsuleShapeZ>(0.45f, 1.6f), F::rotated},
        {"capsule without cylinder", std::make_shared<btCapsuleShapeZ>(0.3f, 0.0f), F::rotated},
        {"box", std::make_shared<btBoxShape>(btVector3(0.5f, 1.25f, 3.0f)), F::rotated},
        {"thin box", thin_box(), F::rotated},
        {"cylinder (asks the shape)", std::make_shared<btCylinderShape>(btVector3(1.0f, 2.0f, 1.0f)), F::shape},
    };
}

std::vector<btTransform> poses() {
    return {
        btTransform::getIdentity(),
        btTransform(btQuaternion::getIdentity(), btVector3(912.25f, 31.7f, 3.1f)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.73f), btVector3(480.1f, 22.9f, 517.3f)),
        btTransform(btQuaternion(btVector3(1, 0, 0), -1.2f), btVector3(-4.0f, 0.5f, 7.25f)),
        btTransform(btQuaternion(btVector3(0, 0, 1), 3.1f), btVector3(10.0f, -2.0f, 0.0f)),
        btTransform(btQuaternion(btVector3(0.3f, 0.9f, -0.2f).normalized(), 2.2f), btVector3(633.3f, 18.04f, 71.9f)),
        // An ant on a slope: turned about the up axis, then tipped.
        btTransform(btQuaternion(btVector3(0, 1, 0), 1.9f) * btQuaternion(btVector3(1, 0, 0), 0.35f),
                    btVector3(250.5f, 40.125f, 999.0f)),
    };
}

TEST(PhysicsShapeBounds, MatchTheShapesOwnBoundsExactlyAtEveryPose) {
    for (const Shape& s : shapes()) {
        const ShapeBounds bounds = ShapeBounds::of(*s.shape);
        EXPECT_EQ(bounds.form, s.form) << s.name;
        for (std::size_t i = 0; const btTransform& pose : poses()) {
            btVector3 want_lo, want_hi, lo, hi;
            s.shape->getAabb(pose, want_lo, want_hi);
            bounds.at(*s.shape, pose, lo, hi);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(lo[axis], want_lo[axis]) << s.name << ", pose " << i << ", axis " << axis;
                EXPECT_EQ(hi[axis], want_hi[axis]) << s.name << ", pose " << i << ", axis " << axis;
            }
            ++i;
        }
    }
}

}  // namespace
}  // namespace fm::test
