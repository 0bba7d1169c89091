/*
 * Checks that positions, directions and scales read from a transform hierarchy stay right after
 * its objects are moved, turned, scaled or given new parents. Each test builds a small tree in the
 * fixture's scene, changes transforms near its root and compares world values read further down
 * with ones worked out by hand. Apart from the last test's cleanup, no frame is run, so every
 * change must show in the very next read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // The child's local z of 2 is doubled by the parent's scale and turned onto +x, giving 4;
    // adding the parent's x of 10 makes 14.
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
    // Passing false keeps the local position instead of the world one. As a root, a had local (1,
    // 2, 3), so that same triple is now read in b's space.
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
    // Right is up cross forward: (0, 1, 0) x (1, 0, 1) = (1, 0, -1).
    expect_near(o.transform().right(), glm::normalize(Vec3{1, 0, -1}));
    o.transform().set_up({0, 0, 1});
    expect_near(o.transform().up(), {0, 0, 1});
    o.transform().set_position({0, 0, 0});
    // The argument is a point in the world, not a direction; seen from the origin, it lies along
    // -z.
    o.transform().look_at({0, 0, -5});
    expect_near(o.transform().forward(), {0, 0, -1});
    EXPECT_EQ(o.transform().find(""), nullptr);
}

TEST_F(Transforms, FindByPath) {
    auto& root = scene.create("ant");
    auto& head = scene.create("head", &root);
    auto& jaw = scene.create("mandible", &head);
    // The path starts at the children of the object asked, so "ant" itself is not part of it.
    EXPECT_EQ(root.transform().find("head/mandible"), &jaw.transform());
    EXPECT_EQ(root.transform().find("head/leg"), nullptr);
}

// A body moved several times a frame, with some of its parts read between the moves (a collider
// here, a carried object there): every move must still reach each part, whichever parts were read
// and however deep, and a part read since the last move reports a new version.
TEST_F(Transforms, EveryMoveReachesPartsReadBetweenMoves) {
    // The values index parts, local, seen and was_read, and parents come before their children.
    // The tree is body > head > jaw > tip, with leg as a second branch under body.
    enum Part { body, head, jaw, leg, tip };
    struct Case {
        const char* name;
        std::vector<Part> read;  // parts read after each move
        bool regraft;            // the tip moves from the jaw to the leg before the last move
    };
    const Case cases[] = {
        {"nothing read", {}, false},
        {"the body only", {body}, false},
        {"a middle part only", {head}, false},
        {"the deepest part only", {tip}, false},
        {"one branch, then the deepest part of another", {leg, tip}, false},
        {"every part", {body, head, jaw, leg, tip}, false},
        {"the deepest part, regrafted", {tip}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parts[5];
        parts[body] = &scene.create("body");
        parts[head] = &scene.create("head", parts[body]);
        parts[jaw] = &scene.create("jaw", parts[head]);
        parts[leg] = &scene.create("leg", parts[body]);
        parts[tip] = &scene.create("tip", parts[jaw]);
        const Vec3 local[5] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}, {1, 0, 0}, {0, -1, 0}};
        for (int i = head; i <= tip; ++i) parts[i]->transform().set_local_position(local[i]);
        // Adding up local positions is enough because nothing here is rotated or scaled. The walk
        // stops before the root, whose position is passed separately as at. The tip gives (0, -1,
        // 1.5) through jaw and head, but (1, -1, 0) once it hangs from the leg.
        auto offset = [&](Part p) {
            Vec3 sum{0.0f};
            for (Transform* t = &parts[p]->transform(); t->parent(); t = t->parent()) sum += t->local_position();
            return sum;
        };
        std::uint32_t seen[5] = {};
        bool was_read[5] = {};
        for (int move = 1; move <= 3; ++move) {
            if (c.regraft && move == 3) parts[tip]->transform().set_parent(&parts[leg]->transform(), false);
            const Vec3 at{10.0f * static_cast<float>(move), 0.0f, 0.0f};
            parts[body]->transform().set_position(at);
            for (Part p : c.read) {
                // A part's first read has no earlier version to compare with. The version is
                // checked before the position is read, so it must reflect the move by itself.
                if (was_read[p]) {
                    EXPECT_NE(parts[p]->transform().world_version(), seen[p]) << "part " << p;
                }
                expect_near(parts[p]->transform().position(), at + offset(p), 1e-5f, "part " + std::to_string(p));
                seen[p] = parts[p]->transform().world_version();
                was_read[p] = true;
            }
        }
        // Parts that were left out of c.read are first read here, after three moves; for "nothing
        // read" this is the only check.
        for (int p = body; p <= tip; ++p)
            expect_near(parts[p]->transform().position(), Vec3{30, 0, 0} + offset(Part(p)), 1e-5f,
                        "part " + std::to_string(p) + " at the end");
        // Destruction is deferred, so it is run here by hand; the children go with the body, and
        // the next case can reuse the names in a scene without the old parts.
        scene.destroy(*parts[body]);
        scene.run_destruction();
    }
}

}  // namespace
}  // namespace fm
