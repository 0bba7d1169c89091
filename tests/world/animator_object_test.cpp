/*
 * Checks how pose requests by name become booleans and a "Speed" number on an Animator. A test
 * calls play on the driver, lets the engine fixture run frames or seconds, and then reads the
 * controller, because a request reaches the controller while frames run. The components carry over
 * from one step of a test to the next, so later expectations build on what earlier requests left
 * set. The table tests make use of this: they spoil parameters and expect a frame to put them
 * right.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/fixture.hpp"
#include "world/animator_object.hpp"

namespace fm {
namespace {

// The scene comes from the base, which is built before these members, and the members are built in
// the order written. The driver works on the Animator of its own body until `ant` is pointed
// elsewhere.
struct Driver : test::EngineFixture, ::testing::Test {
    SceneObject& body = scene.create("ant");
    Animator& controller = body.add<Animator>();
    Animator_Object& driver = body.add<Animator_Object>();
};

TEST_F(Driver, TimedRequestTurnsIntoIdleAndOneShotsClearHalfASecondLater) {
    driver.play("attack", 2.0f);
    seconds(1.0);
    EXPECT_TRUE(controller.get_bool("attack"));
    EXPECT_EQ(driver.animate_string, "attack");
    // 1.0 + 1.1 = 2.1 seconds is just past the two requested.
    seconds(1.1);
    EXPECT_EQ(driver.animate_string, "idle");
    EXPECT_FALSE(driver.perament);
    EXPECT_TRUE(controller.get_bool("idle"));
    seconds(0.6);  // the routine started by the last "attack" frame has run
    EXPECT_FALSE(controller.get_bool("attack"));
}

TEST_F(Driver, IdleBodyPushedOverAFifthOfAUnitLooksLikeWalking) {
    driver.play("idle");
    frames(2);
    EXPECT_TRUE(controller.get_bool("idle"));
    EXPECT_FALSE(controller.get_bool("walk"));
    body.transform().set_position(body.transform().position() + Vec3{0.3f, 0, 0});
    frames(1);
    EXPECT_TRUE(controller.get_bool("walk"));
    EXPECT_FALSE(controller.get_bool("idle"));
    EXPECT_FLOAT_EQ(controller.get_float("Speed"), 0.7f);
    // The body is now 0.4 from where it began but moved 0.1 since the last frame, so idle shows
    // that the distance is taken from frame to frame.
    body.transform().set_position(body.transform().position() + Vec3{0.1f, 0, 0});
    frames(1);
    EXPECT_TRUE(controller.get_bool("idle"));

    driver.is_player = true;  // a player's body always shows the idle pose
    body.transform().set_position(body.transform().position() + Vec3{5, 0, 0});
    frames(1);
    EXPECT_TRUE(controller.get_bool("idle"));
}

TEST_F(Driver, DeathPoseStaysAndRunningWalkIsFaster) {
    driver.forward_speed = 2.0f;
    driver.is_run = true;
    driver.play("walk");
    frames(1);
    // Running multiplies the forward speed by 1.1, 2.0 * 1.1 = 2.2, where walking uses 0.7.
    EXPECT_FLOAT_EQ(controller.get_float("Speed"), 2.2f);
    driver.play("die");
    frames(1);
    driver.play("idle");
    frames(40);
    EXPECT_TRUE(controller.get_bool("die"));
    // A name the driver does not know ends in idle, even after the death pose.
    driver.play("no such animation");
    frames(1);
    EXPECT_TRUE(controller.get_bool("idle"));
}

TEST_F(Driver, RowsSetAndClearTheirParameters) {
    struct Row {
        const char* request;
        std::vector<const char*> on, off;
    };
    const Row rows[] = {
        {"run", {"run"}, {"walk", "idle", "eat"}},
        {"left", {"turnleft"}, {"turnright", "walk", "idle", "run", "eat"}},
        {"right", {"turnright"}, {"turnleft", "walk", "idle", "run", "eat"}},
        {"eat_walk", {"eat", "walk"}, {"idle", "run"}},
        {"attack0", {"attack0"}, {"attack", "idle", "run", "walk"}},
        {"hit", {"hit"}, {"idle", "run", "walk"}},
        {"eat", {"eat"}, {"idle", "walk", "run"}},
        {"lunch", {"launch"}, {"idle"}},
    };
    for (const Row& row : rows) {
        // Setting them first means a false reading proves that the request cleared them, not that
        // they were unset to begin with.
        for (const char* name : row.off) controller.set_bool(name, true);
        driver.play(row.request);
        frames(1);
        for (const char* name : row.on) EXPECT_TRUE(controller.get_bool(name)) << row.request << " " << name;
        for (const char* name : row.off) EXPECT_FALSE(controller.get_bool(name)) << row.request << " " << name;
    }
}

// A request held frame after frame need not be written again, but whatever else changed the
// controller meanwhile (the idle routine, the player's wings, a new speed, another controller)
// is put right on the next frame.
TEST_F(Driver, HeldRequestPutsBackWhatChangedSinceItsLastFrame) {
    struct Case {
        const char* name;
        const char* request;
        std::function<void(Driver&)> meanwhile;
        const char* parameter;
        float expected;  // a boolean as 0 or 1
    };
    const Case cases[] = {
        {"a pose cleared", "walk", [](Driver& d) { d.controller.set_bool("walk", false); }, "walk", 1.0f},
        {"a pose set", "walk", [](Driver& d) { d.controller.set_bool("idle", true); }, "idle", 0.0f},
        {"the speed written", "walk", [](Driver& d) { d.controller.set_float("Speed", 5.0f); }, "Speed", 0.7f},
        {"a faster body", "walk", [](Driver& d) { d.driver.forward_speed = 3.0f; }, "Speed", 2.1f},
        {"standing still", "idle", [](Driver& d) { d.controller.set_bool("idle", false); }, "idle", 1.0f},
        {"the death pose", "die", [](Driver& d) { d.controller.set_bool("die", false); }, "die", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one driver, and the faster-body case leaves 3.0 behind.
        driver.forward_speed = 1.0f;
        driver.play(c.request);
        frames(3);
        c.meanwhile(*this);
        frames(1);
        // Compares the text, not the pointers; everything but "Speed" is read as a boolean and
        // turned into 0 or 1, so one field can hold either expectation.
        const bool boolean = std::string_view(c.parameter) != "Speed";
        const float got = boolean ? (controller.get_bool(c.parameter) ? 1.0f : 0.0f) : controller.get_float(c.parameter);
        EXPECT_FLOAT_EQ(got, c.expected);
    }
}

TEST_F(Driver, HeldRequestFollowsTheDriverToAnotherController) {
    driver.play("walk");
    frames(2);
    SceneObject& other_body = scene.create("other");
    Animator& other = other_body.add<Animator>();
    // No new play call follows: the held request itself has to reach the new controller, whose
    // parameters nobody has set.
    driver.ant = &other;
    frames(1);
    EXPECT_TRUE(other.get_bool("walk"));
    EXPECT_FLOAT_EQ(other.get_float("Speed"), 0.7f);
}

}  // namespace
}  // namespace fm
