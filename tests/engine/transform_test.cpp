#include <gtest/gtest.h>

#include "fixture.hpp"
#include "vec_near.hpp"

namespace fm {
namespace {

using test::expect_near;

struct Transforms : test::EngineFixture, ::testing::Test {};

TEST_F(Transforms, WorldPoseFollowsParentRotationAndScale) {
    auto& parent = scene.create("p");
    auto& child = scene.create("c", &parent);
    child.transform().set_local_position({0, 0, 2});
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(euler(0, 90, 0));  // forward turns to +x
    parent.transform().set_local_scale({2, 2, 2});
    expect_near(child.transform().position(), {14, 0, 0});
    expect_near(child.transform().forward(), {1, 0, 0});
    expect_near(child.transform().lossy_scale(), {2, 2, 2});
    // Moving the parent again moves the cached child too.
    parent.transform().set_position({0, 5, 0});
    expect_near(child.transform().position(), {4, 5, 0});
}

TEST_F(Transforms, ReparentingKeepsWorldPoseUnlessAskedAndDetachRestoresRoot) {
    auto& a = scene.create("a");
    auto& b = scene.create("b");
    a.transform().set_position({1, 2, 3});
    b.transform().set_position({10, 0, 0});
    b.transform().set_rotation(euler(0, 45, 0));
    a.transform().set_parent(&b.transform());
    expect_near(a.transform().position(), {1, 2, 3});
    a.transform().detach();
    EXPECT_EQ(a.transform().parent(), nullptr);
    expect_near(a.transform().position(), {1, 2, 3});
    a.transform().set_parent(&b.transform(), false);
    expect_near(a.transform().position(), b.transform().transform_point({1, 2, 3}));
    // No cycles: a parent cannot become its child's child.
    b.transform().set_parent(&a.transform());
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST_F(Transforms, ForwardUpAndLookAt) {
    auto& o = scene.create("o");
    o.transform().set_forward({1, 0, 1});
    expect_near(o.transform().forward(), glm::normalize(Vec3{1, 0, 1}));
    expect_near(o.transform().up(), {0, 1, 0});
    expect_near(o.transform().right(), glm::normalize(Vec3{1, 0, -1}));
    o.transform().set_up({0, 0, 1});
    expect_near(o.transform().up(), {0, 0, 1});
    o.transform().set_position({0, 0, 0});
    o.transform().look_at({0, 0, -5});
    expect_near(o.transform().forward(), {0, 0, -1});
    EXPECT_EQ(o.transform().find(""), nullptr);
}

TEST_F(Transforms, FindByPath) {
    auto& root = scene.create("ant");
    auto& head = scene.create("head", &root);
    auto& jaw = scene.create("mandible", &head);
    EXPECT_EQ(root.transform().find("head/mandible"), &jaw.transform());
    EXPECT_EQ(root.transform().find("head/leg"), nullptr);
}

}  // namespace
}  // namespace fm
