/*
 * Drives the player's ant with scripted joystick and key input and measures how far it walks,
 * turns, climbs and sinks. A typical test lets the ant settle, notes position and heading, queues
 * input from the current engine time, runs the clock and compares the difference with a speed
 * times a time. The input lasts a set time, so a test that follows one input with another has to
 * let the first run out. Other tests cover bad axis values, the joystick modes and the return of a
 * lost ant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/character_controller.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_fixture.hpp"
#include "world/animator_object.hpp"

namespace fm::test {
namespace {

struct PlayerMoves : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player();

    // Degrees from +z towards +x: 0 looks along +z and 90 along +x. The value jumps from 180 to
    // -180, so subtracting two headings works only for turns that do not cross that point.
    float heading() const {
        const Vec3 f = p.transform().forward();
        return radians_to_degrees(std::atan2(f.x, f.z));
    }
    // Drops the height, so that settling or falling does not count as walking.
    Vec2 flat(const Vec3& v) const { return {v.x, v.z}; }
    // Lets the ant settle on the ground first.
    void settle() { seconds(0.5); }
};

TEST_F(PlayerMoves, JoystickForwardWalksAtTheSpeedOfItsEnergy) {
    // Half energy still runs at the full 5.5; below it, at 0.4, the ant walks at 3.3, six tenths
    // of that. The input lasts as long as the measurement, one second, so the distance equals the
    // speed.
    struct Case {
        float energy, speed;
        bool run;
    } cases[] = {{1.0f, 5.5f, true}, {0.5f, 5.5f, true}, {0.4f, 3.3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        settle();
        p.enegy_level = c.energy;
        const Vec3 before = position();
        const Vec3 forward = p.transform().forward();
        input.joystick(engine.time().time(), {0.0f, 1.0f}, 1.0);
        seconds(1.0);
        const Vec3 moved = position() - before;
        EXPECT_NEAR(glm::dot(flat(moved), flat(forward)), c.speed, 0.25f);
        EXPECT_NEAR(moved.y, 0.0f, 0.1f) << "on flat ground the fall of gravity is taken by the ground";
        EXPECT_EQ(p.animator->is_run, c.run);
        // Lets the stick's input run out before the next case settles and measures.
        seconds(0.2);
    }
}

TEST_F(PlayerMoves, JoystickTurnsAtFourTenthsOfTheKeyboardsRate) {
    settle();
    const float start = heading();
    input.joystick(engine.time().time(), {1.0f, 0.0f}, 0.5);
    seconds(0.5);
    const float by_stick = heading() - start;
    // Keeps the stick's turn out of the keyboard's measurement.
    seconds(0.1);
    const float middle = heading();
    input.key_press(engine.time().time(), Key::d, 0.5);
    seconds(0.5);
    const float by_keys = heading() - middle;
    EXPECT_GT(by_stick, 0.0f) << "x > 0 turns right";
    // 0.5 s x 5.5 x 30 gives 82.5 degrees by key; four tenths of that is 33 degrees by stick.
    EXPECT_NEAR(by_keys, 0.5f * 5.5f * 30.0f, 6.0f);
    EXPECT_NEAR(by_stick / by_keys, 0.4f, 0.03f);
}

TEST_F(PlayerMoves, StoppedAntNeitherWalksNorTurnsButStillTilts) {
    settle();
    mover().is_stop = true;
    // Tipped over, as a blow might leave it.
    p.transform().set_rotation(euler(0.0f, 0.0f, 40.0f));
    const Vec3 before = position();
    input.joystick(engine.time().time(), {1.0f, 1.0f}, 1.0);
    seconds(1.0);
    EXPECT_LT(glm::length(flat(position() - before)), 0.01f);
    // 0.99 allows a tilt of about 8 degrees; the 40 degrees it starts with would give only 0.77.
    EXPECT_GT(glm::dot(p.transform().up(), axis::up), 0.99f) << "it rights itself on the ground";
}

// A value outside -1 to 1 becomes 0 and is not clamped to the nearest end: 1.5 counts as no input,
// not as full input.
TEST_F(PlayerMoves, BadAxisValuesAreIgnored) {
    EXPECT_EQ(usable_axis(0.5f), 0.5f);
    EXPECT_EQ(usable_axis(-1.0f), -1.0f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.5f, -7.0f})
        EXPECT_EQ(usable_axis(bad), 0.0f) << bad;

    settle();
    const Vec3 before = position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    input.joystick(engine.time().time(), {nan, nan});
    input.axis(engine.time().time(), Axis::vertical, nan);
    seconds(0.5);
    EXPECT_LT(glm::length(position() - before), 0.01f);
    EXPECT_TRUE(std::isfinite(heading()));
    // Calls the mover directly, past the reading of the input, so this entry has to stop bad
    // values as well. A NaN that got into the position or rotation would spread through all later
    // sums.
    mover().MoveCharacter(nan, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isfinite(position().x) && std::isfinite(heading()));
}

TEST_F(PlayerMoves, BoundJoystickGivesItsXAsForwardInput) {
    settle();
    mover().axesInputType = Player_Movement::BindAxes;
    const Vec3 before = position();
    const Vec3 forward = p.transform().forward();
    const float start = heading();
    input.joystick(engine.time().time(), {1.0f, 0.0f}, 1.0);
    seconds(1.0);
    EXPECT_TRUE(mover().binded);
    EXPECT_NEAR(glm::dot(flat(position() - before), flat(forward)), 5.5f, 0.3f);
    EXPECT_NEAR(heading(), start, 0.5f);
    mover().axesInputType = Player_Movement::Broadcasting;
    // The mode is only a field; the two frames let the mover notice the change and drop the
    // binding.
    frames(2);
    EXPECT_FALSE(mover().binded) << "unbound again in another mode";
    const Vec3 still = position();
    input.joystick(engine.time().time(), {0.0f, 1.0f}, 0.5);
    seconds(0.5);
    EXPECT_LT(glm::length(flat(position() - still)), 0.01f) << "broadcast input arrives through GetPlayerAxes only";
}

TEST_F(PlayerMoves, MaleTakesOffFliesAndLands) {
    p.set_player_character(Player_Brain::male);
    settle();
    const float ground = position().y;
    ASSERT_TRUE(ui::press(scene, "Fly Button"));
    EXPECT_TRUE(mover().is_flying);
    seconds(0.5);
    // By the rates below, half a second gives about 25 up less 2 of sink, so 15 leaves a wide
    // margin.
    const float climbed = position().y - ground;
    // 50 units a second over open ground, less the sink of the flight's own gravity.
    EXPECT_GT(climbed, 15.0f);
    EXPECT_FALSE(mover().controller->is_grounded());
    const Vec3 before = position();
    input.joystick(engine.time().time(), {0.0f, 1.0f}, 1.0);
    seconds(1.0);
    EXPECT_GT(glm::length(flat(position() - before)), 4.0f) << "it flies forward";
    // Without a climb an airborne ant sinks 4 units a second at a physics step of 0.02 s.
    const float high = position().y;
    seconds(1.0);
    EXPECT_NEAR(high - position().y, 4.0f, 0.3f);
    ASSERT_TRUE(ui::press(scene, "Fly Down Button"));
    // At 4 units a second the sink alone covers 48 units in this time.
    seconds(12.0);
    EXPECT_TRUE(mover().controller->is_grounded()) << "it lands";
    EXPECT_NEAR(position().y, ground, 0.2f);
    EXPECT_TRUE(mover().is_flying) << "flight lasts until the character changes";
    p.set_player_character(Player_Brain::worker);
    EXPECT_FALSE(mover().is_flying);
}

TEST_F(PlayerMoves, JumpClimbsGentlyNearTheNest) {
    p.set_player_character(Player_Brain::winged_queen);
    player->transform().set_position({30.0f, 5.0f, 15.0f});
    settle();
    const float ground = position().y;
    // Set directly instead of pressing the Fly Button, so the space key is the only source of
    // climb.
    mover().is_flying = true;
    input.key_press(engine.time().time(), Key::space, 0.5);
    seconds(0.5);
    // 8 units a second less the sink, not 50.
    EXPECT_NEAR(position().y - ground, 0.5f * (8.0f - 4.0f), 0.6f);
}

TEST_F(PlayerMoves, LostAntIsPutBackAtTheRespawnPoint) {
    const Vec3 start = p.start_trafo;
    // Each place breaks a different limit: depth, distance from the map, and height against the
    // ground.
    struct Case {
        const char* what;
        Vec3 at;
    } cases[] = {{"fell out of the world", {30.0f, -150.0f, 30.0f}},
                 {"far off the map", {2000.0f, 5.0f, 30.0f}},
                 {"under the terrain", {30.0f, 0.0f, 60.0f}}};
    // The last case lies at a plain height of 0 within the map, so only a comparison with the
    // terrain can show that the ant is lost.
    mover().terrain = &terrain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied in every round, so that a message from an earlier case cannot satisfy the check.
        engine.log().clear();
        player->transform().set_position(c.at);
        frames(2);
        EXPECT_LT(glm::distance(position(), start), 0.5f);
        EXPECT_TRUE(engine.log().contains("put back at the respawn point"));
    }
}

}  // namespace
}  // namespace fm::test
