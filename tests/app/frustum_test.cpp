/*
 * Checks that the frustum built from a camera's projection and view matrices keeps spheres and
 * boxes that are at least partly in view and rejects those wholly outside.
 */
#include <gtest/gtest.h>

#include "../engine/fixture.hpp"
#include "app/render/frustum.hpp"
#include "engine/camera.hpp"

namespace fm::app {
namespace {

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
    test::EngineFixture f;
    SceneObject& o = f.scene.create("Camera");
    Camera& cam = o.add<Camera>();
    cam.far_clip = 100.0f;
    o.transform().set_position({10, 0, 0});
    o.transform().set_rotation(euler(0, 90, 0));  // looking along +x
    const Frustum view(cam.projection_matrix(16.0f / 9.0f) * cam.view_matrix());
    // The camera stands at x 10 and sees 100 units, so the far plane is at x 110: a sphere at 130
    // with radius 1 lies beyond it, while one at 108 with radius 10 reaches across.
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {"straight ahead", {50, 0, 0}, 1, true},
        {"behind", {-20, 0, 0}, 1, false},
        {"beyond the far clip", {130, 0, 0}, 1, false},
        {"across the far clip", {108, 0, 0}, 10, true},
        {"far to the side", {30, 0, 80}, 1, false},
        {"just past the side edge, touching it", {30, 0, 24}, 5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.sees_sphere(c.centre, c.radius), c.seen) << c.what;
    EXPECT_TRUE(view.sees_box({40, -1, -1}, {42, 1, 1}));
    EXPECT_FALSE(view.sees_box({-40, -1, -1}, {-30, 1, 1}));
}

}  // namespace
}  // namespace fm::app
