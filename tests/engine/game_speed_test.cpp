/*
 * Checks how the chosen speed turns one shown frame into several game frames or none, and what
 * pauses, scripts, scene changes and window focus do to it. The fixture puts a watcher into the
 * engine's scene; tests choose a speed, run shown frames, and compare the returned count with what
 * the watcher recorded and with the engine's clocks. The focus rules are tried on a GameSpeed
 * alone, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_speed.hpp"
#include "engine/preferences.hpp"
#include "engine/scripted_input.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

// What the game's rules see of each frame: how long it was, how many physics steps it held.
struct FrameWatcher : Component {
    // One entry per update, zero-length ones during a pause included, so its size counts the
    // frames run and not the game time passed.
    std::vector<float> deltas;
    int fixed_steps = 0;
    void update(float dt) override { deltas.push_back(dt); }
    void fixed_update(float /*dt*/) override { ++fixed_steps; }
};

struct Speed : test::EngineFixture, ::testing::Test {
    // The fixture base is built before this member, so the scene already exists here.
    FrameWatcher& watcher = scene.create("watcher").add<FrameWatcher>();
    // Adds up the game frames held by n shown frames. A paused shown frame adds 0, although the
    // watcher is still updated once.
    int shown(int n = 1) {
        int frames = 0;
        for (int i = 0; i < n; ++i) frames += engine.step_shown_frame(Time::headless_frame);
        return frames;
    }
};

TEST_F(Speed, EachSpeedRunsThatManyFramesOfTheSameLengthNeverALongerOne) {
    for (int speed : GameSpeed::speeds) {
        SCOPED_TRACE(speed);
        engine.speed().set_speed(speed);
        watcher.deltas.clear();
        const double before = engine.time().time();
        // At speed 8, three shown frames give 24 updates of the usual length, and the clock moves
        // on by 24 such lengths.
        EXPECT_EQ(shown(3), 3 * speed);
        ASSERT_EQ(watcher.deltas.size(), static_cast<std::size_t>(3 * speed));
        for (float dt : watcher.deltas) EXPECT_FLOAT_EQ(dt, Time::headless_frame);
        EXPECT_NEAR(engine.time().time() - before, 3 * speed * Time::headless_frame, 1e-6);
    }
    // The loop ended on the last entry of the speeds, 8, and the refused value leaves that in
    // force.
    engine.speed().set_speed(3);  // no such speed: the one in force stays
    EXPECT_EQ(engine.speed().speed(), 8);
}

TEST_F(Speed, PausedTheGameClockAndPhysicsStandWhileFramesGoOn) {
    // A few frames first, so that the clocks are above zero and a clock that stands still differs
    // from one that was reset.
    shown(5);
    const double game = engine.time().time(), physics = engine.time().fixed_time(), shown_clock = engine.time().unscaled_time();
    const int steps = watcher.fixed_steps;
    // Chosen before the pause so that the last check can tell a kept speed from the default one.
    engine.speed().set_speed(8);
    engine.speed().pause();
    watcher.deltas.clear();
    EXPECT_EQ(shown(30), 0);
    EXPECT_EQ(engine.time().time(), game);
    EXPECT_EQ(engine.time().fixed_time(), physics);
    EXPECT_EQ(watcher.fixed_steps, steps);
    ASSERT_EQ(watcher.deltas.size(), 30u) << "the frames still run, for the camera and the screens";
    for (float dt : watcher.deltas) EXPECT_EQ(dt, 0.0f);
    EXPECT_GT(engine.time().unscaled_time(), shown_clock);
    EXPECT_EQ(engine.time().time_scale, 1.0f) << "the pause leaves the clock's own scale as it was";
    engine.speed().toggle_pause();
    EXPECT_EQ(shown(), 8) << "going on again keeps the speed chosen before";
}

TEST_F(Speed, AFrameStopsWhenTheRunHasHadEnoughAndEachFrameIsSeenAfterwards) {
    engine.speed().set_speed(8);
    int seen = 0;
    const double until = engine.time().time() + 3.0 * static_cast<double>(Time::headless_frame);
    // The first function ends the run, the second is called after each frame. The 1e-9 absorbs
    // rounding in the summed clock; without it the third frame could fall just short and a fourth
    // would run.
    EXPECT_EQ(engine.step_shown_frame(Time::headless_frame, [&] { return engine.time().time() + 1e-9 >= until; }, [&] { ++seen; }), 3);
    EXPECT_EQ(seen, 3);
    // A key that pauses in the middle of a shown frame stops it there.
    seen = 0;
    EXPECT_EQ(engine.step_shown_frame(Time::headless_frame, {}, [&] {
        if (++seen == 2) engine.speed().pause();
    }), 2);
}

TEST_F(Speed, AScriptGoesOnWhileTheGameIsPausedAndCanEndThePause) {
    ScriptedInput script;
    engine.input().set_source(&script);
    script.at(0.05, [this](InputState&) { engine.speed().pause(); });
    // Script time has to follow the unscaled clock: on the game clock, which stands near 0.05,
    // this event would not arrive.
    script.at(0.5, [this](InputState&) { engine.speed().set_speed(2); });
    for (int i = 0; i < 60; ++i) shown();
    EXPECT_FALSE(engine.speed().paused());
    // Of the 60 shown frames about 30 pass before 0.5 seconds; the other 30 hold two game frames
    // each.
    EXPECT_NEAR(engine.time().time(), 0.05 + (60 - 30) * 2 * Time::headless_frame, 0.1);
    // The script is local to this test while the engine belongs to the fixture and outlives it, so
    // it is detached first.
    engine.input().set_source(nullptr);
}

TEST_F(Speed, ANewSceneStartsAtTheUsualPace) {
    const int index = engine.scenes().add("next", [](Scene&) {});
    engine.speed().set_speed(4);
    engine.speed().pause();
    engine.load_scene_now(index);
    EXPECT_FALSE(engine.speed().paused());
    EXPECT_EQ(engine.speed().speed(), 1);
}

TEST(GameSpeed, LeavingTheWindowPausesAndComingBackGoesOnUnlessThePlayerChoseMeanwhile) {
    struct Case {
        const char* what;
        bool paused_before;
        int meanwhile;  // 0 nothing, -1 the player pauses, a speed: the player chooses it
        bool paused_after;
    };
    const Case cases[] = {{"running", false, 0, false},
                          {"paused by the player before", true, 0, true},
                          {"paused by the player meanwhile", false, -1, true},
                          {"a speed chosen meanwhile", false, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSpeed speed;
        if (c.paused_before) speed.pause();
        speed.focus_lost();
        EXPECT_TRUE(speed.paused());
        // Pausing while the focus pause is in force makes the pause the player's own, and
        // regaining focus no longer lifts it. Choosing a speed lifts it at once.
        if (c.meanwhile < 0) speed.pause();
        if (c.meanwhile > 0) speed.set_speed(c.meanwhile);
        speed.focus_gained();
        EXPECT_EQ(speed.paused(), c.paused_after);
        EXPECT_EQ(speed.scale(), c.paused_after ? 0.0f : static_cast<float>(speed.speed()));
    }
}

TEST_F(Speed, TheFocusSettingPausesByDefaultAndIsKept) {
    EXPECT_TRUE(pauses_without_focus(engine.preferences()));
    engine.preferences().set_int(pause_without_focus_key, 0);
    // A second object on the same data folder can only know the value from the file, so set_int
    // must have stored it without a separate save.
    Preferences reread(engine.data(), engine.log());
    reread.load();
    EXPECT_FALSE(pauses_without_focus(reread));
}

}  // namespace
}  // namespace fm
