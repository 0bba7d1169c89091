/*
 * Checks which ants the follow camera watches, how it orbits them, and when it leaves the scene's
 * own camera alone. Each step runs the engine for a frame, refreshes the SceneView from the scene,
 * and only then updates the camera from that view and the input state. Mouse input comes from a
 * script that the fixture installs as the engine's input source.
 */
#include <gtest/gtest.h>

#include "../engine/fixture.hpp"
#include "app/follow_camera.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/scripted_input.hpp"

namespace fm::app {
namespace {

struct Follow : test::EngineFixture, ::testing::Test {
    ScriptedInput script;
    FollowCamera follow;
    SceneObject& cam = scene.create("Main Camera");
    const Vec3 home{0.0f, 50.0f, -100.0f};

    Follow() {
        cam.add<Camera>();
        cam.transform().set_position(home);
        engine.input().set_source(&script);
    }
    // The script is a member and so is destroyed before the engine in the base class; clearing the
    // source keeps the engine from holding a dangling pointer.
    ~Follow() override { engine.input().set_source(nullptr); }
    SceneObject& ant(const Vec3& at) {
        SceneObject& a = scene.create("Ant");
        a.set_layer(layers::ants);
        a.transform().set_position(at);
        // A model part on the same layer must not count as another ant.
        SceneObject& part = scene.create("Leg", &a);
        // If legs counted, ants at x 10 and 30 would bring in legs at 60 and 80 and move the
        // centroid from 20 to 45.
        part.set_layer(layers::ants);
        part.transform().set_local_position({50.0f, 0.0f, 0.0f});
        return a;
    }
    SceneView view;
    void frame() {
        frames(1);
        view.refresh(scene);
        follow.update(view, engine.input().state(), Time::headless_frame);
    }
};

TEST_F(Follow, OrbitsTheCentroidOfTheAntsAtItsDistance) {
    ant({10, 0, 0});
    ant({30, 0, 0});
    Vec3 c;
    view.refresh(scene);
    ASSERT_TRUE(watched_ants(view, nullptr, follow.group_radius, c));
    EXPECT_EQ(c, Vec3(20, 0, 0));
    frame();
    EXPECT_TRUE(follow.following());
    const Vec3 eye = cam.transform().position();
    EXPECT_NEAR(glm::length(eye - c), follow.distance, 0.1f);
    EXPECT_GT(eye.y, c.y) << "it looks down from above";
    EXPECT_GT(glm::dot(cam.transform().forward(), normalized(c - eye)), 0.99f);
}

TEST_F(Follow, StaysWithTheGroupItWatchesAndThenTheNearestAnt) {
    ant({0, 0, 0});
    ant({4, 0, 0});
    SceneObject& wanderer = ant({20, 0, 0});
    frame();
    const Vec3 start = follow.pivot();
    wanderer.transform().set_position({300, 0, 0});
    // The pivot gets 120 frames to settle at 2, the mean of 0 and 4; counting the wanderer at 300
    // would put the mean near 101.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(glm::distance(follow.pivot(), Vec3(2, 0, 0)), 1.0f) << "a far wanderer does not pull it away";
    Vec3 c;
    view.refresh(scene);
    ASSERT_TRUE(watched_ants(view, &start, 1.0f, c));
    EXPECT_EQ(c, Vec3(4, 0, 0)) << "with nobody in reach, the nearest ant";
}

TEST_F(Follow, RightDragTurnsAndTheWheelZooms) {
    ant({0, 0, 0});
    frame();
    const float yaw = follow.yaw, distance = follow.distance;
    // Placing the pointer before the button goes down makes the drag exactly 100 pixels, from x
    // 100 to 200.
    script.mouse_move(engine.time().time(), {100, 100});
    script.mouse_down(engine.time().time(), 1);
    script.mouse_move(engine.time().time() + 0.05, {200, 100});
    script.wheel(engine.time().time() + 0.05, 2.0f);
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_NEAR(follow.yaw - yaw, 100 * follow.degrees_per_pixel, 1e-3f);
    EXPECT_LT(follow.distance, distance);
}

TEST_F(Follow, WithoutAntsTheSceneCameraComesBack) {
    SceneObject& a = ant({0, 0, 0});
    frame();
    // Without this check the last comparison would also pass for a camera that had never moved.
    ASSERT_NE(cam.transform().position(), home);
    scene.destroy(a);
    frame();
    frame();
    EXPECT_FALSE(follow.following());
    EXPECT_EQ(cam.transform().position(), home);
}

TEST_F(Follow, ACameraOnARigIsLeftAlone) {
    SceneObject& rig = scene.create("Rig");
    cam.transform().set_parent(&rig.transform());
    ant({0, 0, 0});
    frame();
    EXPECT_FALSE(follow.following());
    EXPECT_EQ(cam.transform().position(), home);
}

}  // namespace
}  // namespace fm::app
