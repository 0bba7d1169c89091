/*
 * Checks how the player's cameras cycle, carry the pheromone layer, hand over to the nest camera
 * and react to the player's position, and how a camera on a pivot is pulled in by a wall. The two
 * fixtures are independent: one moves a player through a world and reads the camera manager's
 * state, the other needs only a pivot, an eye and a collision component. Tests change the world,
 * run frames so the components can react, and then read the result. Most of them loop over a table
 * on one fixture, so a case starts from whatever the one before it left behind.
 */
#include <gtest/gtest.h>

#include "camera/camer_layer_controller.hpp"
#include "camera/camera_collsion.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_fixture.hpp"

namespace fm::test {
namespace {

struct Cameras : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player({50.0f, 5.0f, 50.0f});

    // Height is the z axis here: the tests go underground by lowering z while y stays at 5. The
    // frame lets the components see the new position before anything is read.
    void put(const Vec3& at) {
        player->transform().set_position(at);
        frames(1);
    }
    int press_camera() {
        cameras().change_camera();
        return cameras().current_index();
    }
};

TEST_F(Cameras, GameStartsOnCameraOneWithPheromonesShown) {
    EXPECT_EQ(cameras().current_index(), 0);
    EXPECT_EQ(cameras().cuurent_cam, 0);
    EXPECT_TRUE(cameras().show_pheromons);
    EXPECT_TRUE(cameras().IsLayerRendered(layers::pheromones));
    EXPECT_FALSE(cameras().camera_nest->active_self());
}

// Off the surface the second press stays on index 1 and the third still returns to 0, so a full
// cycle takes three presses everywhere.
TEST_F(Cameras, CycleVisitsTheThirdCameraOnlyOnTheSurface) {
    struct Case {
        const char* where;
        Vec3 at;
        int second, third, fourth;
    } cases[] = {
        {"on the surface", {50.0f, 5.0f, 50.0f}, 1, 2, 0},
        {"underground", {50.0f, 5.0f, 10.0f}, 1, 1, 0},
        {"beyond the nest's x edge", {990.0f, 5.0f, 50.0f}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        put(c.at);
        // Holds only because the third press of the previous case came back to 0; a case that ends
        // elsewhere would stop the test here.
        ASSERT_EQ(cameras().current_index(), 0);
        EXPECT_EQ(press_camera(), c.second);
        EXPECT_EQ(press_camera(), c.third);
        EXPECT_EQ(press_camera(), c.fourth);
        EXPECT_TRUE(cameras().IsLayerRendered(layers::pheromones)) << "the pheromone layer follows onto the new camera";
        for (const Ref<SceneObject>* cam : {&cameras().camera1, &cameras().camera2, &cameras().camera3}) {
            // Compares object addresses to skip the camera in use; the other two must not draw the
            // layer.
            if (cam->get() == &cameras().get_current_camer()->object()) continue;
            EXPECT_FALSE((*cam)->get<Camera>()->draws_layer(layers::pheromones));
        }
        // This counter runs from -1 to 1, unlike current_index(), which runs from 0 to 2 in these
        // cases.
        EXPECT_GE(cameras().cuurent_cam, -1);
        EXPECT_LE(cameras().cuurent_cam, 1);
    }
}

TEST_F(Cameras, ThirdCameraGivesWayNearTheNest) {
    for (float z : {25.0f, 22.0f}) {
        SCOPED_TRACE(z);
        // Back to the surface first, because the previous pass left the player near the nest,
        // where the third camera can't be reached.
        put({50.0f, 5.0f, 50.0f});
        press_camera();
        ASSERT_EQ(press_camera(), 2);
        put({50.0f, 5.0f, z});
        frames(1);
        EXPECT_EQ(cameras().current_index(), 0);
    }
}

TEST_F(Cameras, ButtonCyclesAndPheromoneToggleActsOnTheCameraInUse) {
    ASSERT_TRUE(ui::press(scene, "Camera Button"));
    EXPECT_EQ(cameras().current_index(), 1);
    cameras().show_pheromon();
    EXPECT_FALSE(cameras().IsLayerRendered(layers::pheromones));
    // The player still stands at z 50, so this press moves on from camera index 1 to 2 and really
    // tests a change of camera.
    press_camera();
    EXPECT_FALSE(cameras().IsLayerRendered(layers::pheromones)) << "hidden stays hidden on the next camera";
}

TEST_F(Cameras, NestCameraModes) {
    Camera_Manager& m = cameras();
    const Vec3 start = m.camera_nest_start;
    Camera& nest = *m.camera_nest->get<Camera>();
    // Modes 1 and 4 place the camera at the player's x minus 50 and the player's z, so x 70 gives
    // 20, with the height y kept from the start. Mode 4 with the player at z 10 falls back to the
    // home position that mode 2 uses, while mode 1 follows the player even there.
    struct Case {
        const char* what;
        Vec3 player;
        std::int32_t mode;
        Vec3 expected;
        bool nest_shown, terrain_shown;
    } cases[] = {
        {"map over the player", {70.0f, 5.0f, 30.0f}, 4, {20.0f, start.y, 30.0f}, true, false},
        {"map asked underground", {70.0f, 5.0f, 10.0f}, 4, start + Vec3{-50.0f, 0.0f, 20.0f}, true, false},
        {"surface map", {70.0f, 5.0f, 10.0f}, 1, {20.0f, start.y, 10.0f}, false, true},
        {"nest home", {70.0f, 5.0f, 30.0f}, 2, start + Vec3{-50.0f, 0.0f, 20.0f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's move, so a camera that fails to move can't pass on an old
        // position.
        m.camera_nest->transform().set_position(start);
        put(c.player);
        const int before = m.current_index();
        m.set_nest_camera(c.mode);
        EXPECT_TRUE(m.camera_nest->active_self());
        EXPECT_LT(glm::distance(m.camera_nest->transform().position(), c.expected), 1e-3f);
        EXPECT_EQ(nest.draws_layer(layers::nest), c.nest_shown);
        EXPECT_EQ(nest.draws_layer(layers::terrain), c.terrain_shown);
        EXPECT_EQ(nest.draws_layer(layers::terrain_detail), c.terrain_shown);
        EXPECT_FLOAT_EQ(nest.field_of_view, 60.0f);
        m.set_nest_camera(Camera_Manager::closing);
        EXPECT_FALSE(m.camera_nest->active_self());
        EXPECT_EQ(m.current_index(), before) << "the player cameras keep their state";
    }
}

TEST_F(Cameras, SkyAndTerrainLayerSwitchFromZeroDown) {
    Camera& cam = *cameras().get_current_camer();
    // Zero itself counts as underground. This limit is lower than the one for the third camera,
    // which already gives way at z 25.
    struct Case {
        float z;
        bool underground;
    } cases[] = {{30.0f, false}, {5.0f, false}, {0.0f, true}, {-20.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        put({50.0f, 5.0f, c.z});
        frames(1);
        EXPECT_EQ(scene.settings.sky_material, c.underground ? "underground" : "surface");
        EXPECT_EQ(cam.draws_layer(layers::terrain), !c.underground);
    }
}

// A camera hanging 4 units behind a pivot, with a wall across its line.
struct Pullin : EngineFixture, ::testing::Test {
    // Must stay declared before the eye: members are initialised in declaration order, and the eye
    // takes the pivot as its parent.
    SceneObject& pivot = scene.create("Pivot");
    SceneObject& eye = scene.create("Eye", &pivot);
    CameraCollsion* collision = nullptr;

    Pullin() {
        // Set before the collision component is added, so the component finds the eye already 4
        // units back.
        eye.transform().set_local_position({0.0f, 0.0f, -4.0f});
        collision = &eye.add<CameraCollsion>();
    }
};

TEST_F(Pullin, CameraSettlesInFrontOfTheObstacle) {
    struct Case {
        float wall_at, settles_at;
    } cases[] = {{2.0f, 1.8f}, {0.5f, 1.0f}, {10.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall_at);
        SceneObject& wall = scene.create("Wall");
        // The wall's near face stands wall_at from the pivot.
        wall.transform().set_position({0.0f, 0.0f, -c.wall_at - 0.5f});
        wall.add<BoxCollider>().set_size({10.0f, 10.0f, 1.0f});
        seconds(2.0);
        EXPECT_NEAR(collision->distance, c.settles_at, 1e-3f);
        EXPECT_NEAR(glm::length(eye.transform().local_position()), c.settles_at, 1e-3f);
        // A wall left standing would block later cases: the one at 0.5 would still hold the eye in
        // when the wall at 10 is tested.
        scene.destroy(wall);
        seconds(2.0);
        EXPECT_NEAR(glm::length(eye.transform().local_position()), 4.0f, 1e-3f) << "back out once the way is clear";
    }
}

TEST_F(Pullin, ZoomedOutTheCameraSeesAsFarPastThePivotAsTheSettingsSay) {
    Camera& camera = eye.add<Camera>();
    camera.far_clip = 50.0f;
    // The steps build on each other. Raising the maximum from 4 to 12 adds 8 to the clip, 50 to
    // 58; a clip of 70 set while zoomed out becomes the new base and gives 78, and zooming back in
    // returns to 70. Below the original 4 units nothing is subtracted.
    struct Step {
        const char* what;
        float max_distance, set_far_clip, far_clip;  // set_far_clip 0: left alone
        float fog_offset;                             // the fog recedes as far as the clip
    } steps[] = {{"as set up", 4.0f, 0.0f, 50.0f, 0.0f},
                 {"zoomed out 8 units", 12.0f, 0.0f, 58.0f, 8.0f},
                 {"the settings choose a new view distance", 12.0f, 70.0f, 78.0f, 8.0f},
                 {"zoomed back in", 4.0f, 0.0f, 70.0f, 0.0f},
                 {"zoomed in closer than set up", 2.0f, 0.0f, 70.0f, 0.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        collision->maxDistance = step.max_distance;
        if (step.set_far_clip > 0.0f) camera.far_clip = step.set_far_clip;
        seconds(3.0);
        EXPECT_NEAR(camera.far_clip, step.far_clip, 0.01f);
        EXPECT_NEAR(camera.fog_offset, step.fog_offset, 0.01f);
    }
}

TEST_F(Pullin, APausedGameStillLetsTheCameraBackOutOnceTheWayIsClear) {
    SceneObject& wall = scene.create("Wall");
    wall.transform().set_position({0.0f, 0.0f, -2.5f});
    wall.add<BoxCollider>().set_size({10.0f, 10.0f, 1.0f});
    seconds(2.0);
    // Proves the wall had pulled the eye in; otherwise the final check would pass without any
    // movement.
    ASSERT_NEAR(glm::length(eye.transform().local_position()), 1.8f, 1e-3f);
    engine.speed().pause();
    scene.destroy(wall);
    for (int i = 0; i < 120; ++i) engine.step_shown_frame(Time::headless_frame);
    EXPECT_NEAR(glm::length(eye.transform().local_position()), 4.0f, 1e-3f) << "the pause stops the game, not the view";
}

// The result is clamped to 1 to 4 units: a hit at 0.5 gives 0.45, raised to 1, and a hit at 100
// gives 90, cut to 4. A null pointer means no hit and yields the full distance.
TEST_F(Pullin, SettleDistanceIsNineTenthsOfTheHitWithinTheLimits) {
    const float hits[] = {2.0f, 0.5f, 100.0f};
    const float expected[] = {1.8f, 1.0f, 4.0f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(collision->settle_distance(&hits[i]), expected[i]);
    EXPECT_FLOAT_EQ(collision->settle_distance(nullptr), 4.0f);
    // The eye's starting offset of (0, 0, -4) reduced to unit length.
    EXPECT_EQ(collision->dollyDir, Vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace
}  // namespace fm::test
