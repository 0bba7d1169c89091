#include <gtest/gtest.h>

#include <set>

#include "engine/random.hpp"
#include "engine/time.hpp"

namespace fm {
namespace {

TEST(Time, FixedStepsKeepPaceWithHeadlessFrames) {
    Time t;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds
        t.begin_frame(Time::headless_frame);
        while (t.next_fixed_step()) ++steps;
    }
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(t.time(), 10.0, 1e-4);
    EXPECT_NEAR(t.fixed_time(), 10.0, 1e-4);
}

TEST(Time, ScaleAndStallLimit) {
    Time t;
    t.time_scale = 2.0f;
    t.begin_frame(0.1f);
    EXPECT_FLOAT_EQ(t.frame_delta(), 0.2f);
    EXPECT_FLOAT_EQ(t.unscaled_delta(), 0.1f);
    int steps = 0;
    while (t.next_fixed_step()) {
        EXPECT_FLOAT_EQ(t.delta(), 0.02f);  // inside a step, the step is the frame time
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    t.time_scale = 1.0f;
    t.begin_frame(5.0f);  // a stall counts as a third of a second
    EXPECT_NEAR(t.frame_delta(), 1.0f / 3.0f, 1e-6f);
}

TEST(Random, SameSeedSameSequenceAndInclusiveRanges) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.range(0.0f, 1.0f);
        EXPECT_EQ(x, b.range(0.0f, 1.0f));
        differs |= x != c.range(0.0f, 1.0f);
    }
    EXPECT_TRUE(differs);

    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seen.insert(v);
        float f = r.range(30.0f, 180.0f);
        ASSERT_GE(f, 30.0f);
        ASSERT_LE(f, 180.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));  // both ends come up
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, DecimalRangeCanReachBothEnds) {
    // 24-bit steps over [0, 1]: across a few million draws both ends show up.
    Random r(1);
    bool low = false, high = false;
    for (int i = 0; i < 60'000'000 && !(low && high); ++i) {
        float v = r.value();
        low |= v == 0.0f;
        high |= v == 1.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

}  // namespace
}  // namespace fm
