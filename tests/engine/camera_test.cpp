#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "fixture.hpp"
#include "vec_near.hpp"

namespace fm {
namespace {

constexpr float screen_w = 800.0f;
constexpr float screen_h = 600.0f;

using test::expect_near;

struct Cameras : test::EngineFixture, ::testing::Test {
    Camera& camera_at(const Vec3& position, const Vec3& forward, const Vec3& up = axis::up, const std::string& name = "camera") {
        auto& o = scene.create(name);
        o.transform().set_position_and_rotation(position, look_rotation(forward, up));
        return o.add<Camera>();
    }
};

// A camera's right is where the player sees "right": with y up and looking along +z it is +x;
// looking along +x it is -z (left-handed); looking straight down with +z up on the picture it is +x.
TEST_F(Cameras, PointsLandWhereThePlayerSeesThem) {
    struct Case {
        const char* name;
        Vec3 forward, up, right;
    };
    const Case cases[] = {
        {"along +z", axis::forward, axis::up, axis::right},
        {"along +x", axis::right, axis::up, -axis::forward},
        {"down", -axis::up, axis::forward, axis::right},
    };
    const Vec3 eye{5.0f, 2.0f, -3.0f};
    for (const Case& c : cases) {
        Camera& cam = camera_at(eye, c.forward, c.up, c.name);
        const Vec3 ahead = eye + c.forward * 10.0f;
        expect_near(cam.world_to_screen_point(ahead, screen_w, screen_h), {400.0f, 300.0f, 10.0f}, 1e-3f, c.name);

        const Vec3 right = cam.world_to_screen_point(ahead + c.right, screen_w, screen_h);
        EXPECT_GT(right.x, 401.0f) << c.name;
        EXPECT_NEAR(right.y, 300.0f, 1e-3f) << c.name;

        const Vec3 above = cam.world_to_screen_point(ahead + c.up, screen_w, screen_h);
        EXPECT_GT(above.y, 301.0f) << c.name;
        EXPECT_NEAR(above.x, 400.0f, 1e-3f) << c.name;

        EXPECT_NEAR(cam.world_to_screen_point(eye - c.forward * 4.0f, screen_w, screen_h).z, -4.0f, 1e-4f) << c.name;
    }
}

TEST_F(Cameras, FieldOfViewIsVerticalAndTheViewportPlacesThePicture) {
    Camera& cam = camera_at({}, axis::forward);
    cam.field_of_view = 90.0f;
    // At 90 degrees the top edge of the picture is as far up as the point is ahead.
    EXPECT_NEAR(cam.world_to_screen_point({0.0f, 10.0f, 10.0f}, screen_w, screen_h).y, screen_h, 1e-2f);
    // The horizontal extent follows the aspect ratio: 800 / 600.
    EXPECT_NEAR(cam.world_to_screen_point({10.0f * 4.0f / 3.0f, 0.0f, 10.0f}, screen_w, screen_h).x, screen_w, 1e-2f);

    cam.viewport = {0.5f, 0.25f, 0.5f, 0.5f};  // the right half, middle band
    expect_near(cam.world_to_screen_point({0.0f, 0.0f, 10.0f}, screen_w, screen_h), {600.0f, 300.0f, 10.0f}, 1e-3f, "centre");
    // That viewport is 400 x 300, so the aspect is still 4:3 and the top edge is still at 45 degrees.
    EXPECT_NEAR(cam.world_to_screen_point({0.0f, 10.0f, 10.0f}, screen_w, screen_h).y, 450.0f, 1e-2f);
}

// Pixel -> ray -> points along it -> pixel, and world point -> pixel -> ray through that point,
// for cameras placed, turned and framed in different ways.
TEST_F(Cameras, ScreenPointsAndRaysInvertEachOther) {
    struct Case {
        Vec3 position, forward;
        float fov;
        ViewportRect viewport;
        float w, h;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, axis::forward, 60.0f, {}, 800.0f, 600.0f},
        {{500.0f, 40.0f, 200.0f}, {1.0f, -0.7f, -0.4f}, 35.0f, {}, 1920.0f, 1080.0f},
        {{-3.0f, 8.0f, 1.0f}, {-0.2f, -1.0f, 0.1f}, 100.0f, {0.1f, 0.6f, 0.3f, 0.35f}, 1280.0f, 720.0f},
        {{10.0f, 1.0f, -10.0f}, {0.0f, 0.3f, -1.0f}, 60.0f, {0.0f, 0.0f, 1.0f, 0.5f}, 600.0f, 900.0f},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "case " + std::to_string(index++);
        Camera& cam = camera_at(c.position, c.forward, axis::up, name);
        cam.field_of_view = c.fov;
        cam.viewport = c.viewport;
        const Vec3 fwd = cam.transform().forward();

        const float vx = c.viewport.x * c.w, vy = c.viewport.y * c.h;
        const float vw = c.viewport.width * c.w, vh = c.viewport.height * c.h;
        for (const Vec2 pixel : {Vec2{vx + vw * 0.5f, vy + vh * 0.5f}, Vec2{vx + 1.0f, vy + 2.0f}, Vec2{vx + vw * 0.9f, vy + vh * 0.2f}}) {
            const Ray ray = cam.screen_point_to_ray(pixel, c.w, c.h);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << name;
            EXPECT_NEAR(glm::dot(ray.origin - c.position, fwd), cam.near_clip, 1e-4f) << name << ": origin on the near plane";
            for (float along : {0.0f, 5.0f, 300.0f}) {
                const Vec3 world = ray.origin + ray.direction * along;
                const Vec3 back = cam.world_to_screen_point(world, c.w, c.h);
                // A fifth of a pixel: what floats give for a point on the near plane far from the origin.
                EXPECT_NEAR(back.x, pixel.x, 0.2f) << name << " at " << along;
                EXPECT_NEAR(back.y, pixel.y, 0.2f) << name << " at " << along;
                EXPECT_NEAR(back.z, glm::dot(world - c.position, fwd), 1e-2f) << name << " at " << along;
            }
        }

        const Vec3 world = c.position + fwd * 40.0f + cam.transform().right() * 6.0f - cam.transform().up() * 3.0f;
        const Vec3 screen = cam.world_to_screen_point(world, c.w, c.h);
        const Ray ray = cam.screen_point_to_ray({screen.x, screen.y}, c.w, c.h);
        const Vec3 to_point = world - ray.origin;
        const float miss = glm::length(to_point - ray.direction * glm::dot(to_point, ray.direction));
        EXPECT_LT(miss, 1e-2f) << name << ": the ray passes through the point";
    }
}

// The renderer uses the matrices as they are: they must agree with the conversions and put the
// picture into OpenGL's right-handed eye space, looking down -z, depth -1 at near and 1 at far.
TEST_F(Cameras, MatricesAgreeWithTheConversionsInOpenGLTerms) {
    Camera& cam = camera_at({3.0f, 4.0f, 5.0f}, {1.0f, -0.5f, 2.0f});
    cam.near_clip = 0.5f;
    cam.far_clip = 200.0f;
    const Transform& t = cam.transform();
    const Mat4 view = cam.view_matrix();
    const Mat4 clip_from_world = cam.projection_matrix(cam.aspect(screen_w, screen_h)) * view;

    const Vec3 eye_ahead = Vec3(view * Vec4(t.position() + t.forward() * 7.0f, 1.0f));
    expect_near(eye_ahead, {0.0f, 0.0f, -7.0f}, 1e-4f, "ahead is down -z");
    expect_near(Vec3(view * Vec4(t.position() + t.right(), 1.0f)), {1.0f, 0.0f, 0.0f}, 1e-4f, "right is +x");
    expect_near(Vec3(view * Vec4(t.position() + t.up(), 1.0f)), {0.0f, 1.0f, 0.0f}, 1e-4f, "up is +y");

    auto ndc_depth = [&](float distance) {
        const Vec4 c = clip_from_world * Vec4(t.position() + t.forward() * distance, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndc_depth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndc_depth(200.0f), 1.0f, 1e-4f);

    const Vec3 world = t.position() + t.forward() * 30.0f + t.right() * 4.0f + t.up() * 2.0f;
    const Vec4 c = clip_from_world * Vec4(world, 1.0f);
    const Vec3 screen = cam.world_to_screen_point(world, screen_w, screen_h);
    EXPECT_NEAR((c.x / c.w * 0.5f + 0.5f) * screen_w, screen.x, 1e-2f);
    EXPECT_NEAR((c.y / c.w * 0.5f + 0.5f) * screen_h, screen.y, 1e-2f);
}

TEST_F(Cameras, MainCameraIsTheActiveOneOfGreatestDepth) {
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& low = camera_at({}, axis::forward, axis::up, "low");
    Camera& high = camera_at({}, axis::forward, axis::up, "high");
    Camera& mid = camera_at({}, axis::forward, axis::up, "mid");
    low.depth = -1.0f;
    high.depth = 5.0f;
    mid.depth = 2.0f;
    EXPECT_EQ(Camera::main(scene), &high);
    high.set_enabled(false);
    EXPECT_EQ(Camera::main(scene), &mid);
    mid.object().set_active(false);
    EXPECT_EQ(Camera::main(scene), &low);
    low.set_enabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST_F(Cameras, DegenerateSettingsStayFinite) {
    Camera& cam = camera_at({}, axis::forward);
    cam.field_of_view = 0.0f;
    cam.near_clip = 0.0f;
    cam.viewport = {0.0f, 0.0f, 0.0f, 0.0f};
    const Vec3 on_camera_plane = cam.world_to_screen_point({1.0f, 0.0f, 0.0f}, screen_w, screen_h);
    const Ray ray = cam.screen_point_to_ray({10.0f, 10.0f}, 0.0f, 0.0f);
    for (float v : {on_camera_plane.x, on_camera_plane.y, on_camera_plane.z, ray.origin.x, ray.direction.x, ray.direction.z})
        EXPECT_FALSE(std::isnan(v));
    for (float v : {cam.view_matrix()[3][2], cam.projection_matrix(cam.aspect(screen_w, screen_h))[2][2]}) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace fm
