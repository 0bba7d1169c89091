/*
 * Runs coroutines owned by a component through a headless engine and checks when they resume and
 * what ends them. Their steps append to a list held by the test, so its length shows how far they
 * got, while the scene's routine count shows whether finished or stopped ones were dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "fixture.hpp"

namespace fm {
namespace {

// The list belongs to the test, so it can still be read after the component is destroyed. The
// pointer must be set before a routine runs, since the steps use it unchecked.
struct Stepper : Component {
    std::vector<double>* times = nullptr;
    Routine steps(double first, double second) {
        times->push_back(engine().time().time());
        co_await wait(first);
        times->push_back(engine().time().time());
        co_await wait(second);
        times->push_back(engine().time().time());
    }
    // Waits before it records, so starting it adds nothing and three frames give three entries.
    Routine forever() {
        for (;;) {
            co_await next_frame();
            times->push_back(engine().time().time());
        }
    }
    Routine stops_itself() {
        co_await wait(0.1);
        times->push_back(1);
        // Called while this very routine is running; the 2 below must not appear in the list.
        stop_routines();
        co_await wait(0.1);
        times->push_back(2);
    }
    Routine throws() {
        co_await wait(0.1);
        throw std::runtime_error("bad step");
    }
};

struct Routines : test::EngineFixture, ::testing::Test {
    std::vector<double> times;
    Stepper& stepper() {
        auto& s = scene.create("s").add<Stepper>();
        s.times = &times;
        return s;
    }
};

TEST_F(Routines, FirstStepRunsAtOnceLaterOnesAfterGameTime) {
    auto& s = stepper();
    s.start_routine(s.steps(0.5, 0.25));
    ASSERT_EQ(times.size(), 1u);
    seconds(0.45);
    EXPECT_EQ(times.size(), 1u);
    seconds(0.1);
    ASSERT_EQ(times.size(), 2u);
    // Routines resume on frame boundaries, so a wait may end up to one frame of 1/60 s late.
    EXPECT_NEAR(times[1], 0.5, 1.0 / 60.0 + 1e-6);
    seconds(0.3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[2] - times[1], 0.25, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(scene.routine_count(), 0u);
}

TEST_F(Routines, TimeScaleStretchesWaits) {
    engine.time().time_scale = 0.5f;
    auto& s = stepper();
    s.start_routine(s.steps(0.5, 1.0));
    frames(30);  // 0.5 s of wall time is 0.25 s of game time
    EXPECT_EQ(times.size(), 1u);
    // Now 60 frames have given 0.5 s of game time, which completes the first wait; the second
    // needs another 1.0 s.
    frames(30);
    EXPECT_EQ(times.size(), 2u);
    engine.time().time_scale = 0.0f;
    for (int i = 0; i < 100; ++i) engine.step(Time::headless_frame);
    EXPECT_EQ(times.size(), 2u) << "a paused game resumes no routine";
}

TEST_F(Routines, EndWithTheirComponentOrObject) {
    auto& s = stepper();
    s.start_routine(s.forever());
    frames(3);
    EXPECT_EQ(times.size(), 3u);
    scene.destroy(s);
    frames(3);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_EQ(scene.routine_count(), 0u);

    auto& t = stepper();
    t.start_routine(t.forever());
    // The whole object goes before the routine has had a single frame, and the routine must still
    // be dropped.
    scene.destroy(t.object());
    frames(2);
    EXPECT_EQ(scene.routine_count(), 0u);
}

TEST_F(Routines, StopFromInsideAndErrorsEndOnlyTheRoutine) {
    auto& s = stepper();
    s.start_routine(s.stops_itself());
    auto& t = stepper();
    t.start_routine(t.throws());
    // Long enough for both 0.1 s waits, so the stop and the exception have both happened by the
    // checks below.
    seconds(0.5);
    EXPECT_EQ(times, (std::vector<double>{1}));
    EXPECT_TRUE(engine.log().contains("bad step"));
    EXPECT_EQ(scene.routine_count(), 0u);
    frames(1);  // the engine goes on
}

}  // namespace
}  // namespace fm
