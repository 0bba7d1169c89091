/*
 * Checks the data side of a line chart without drawing it: how lines are stored or thinned, how
 * the scale follows them, and how a time or a controller step picks a reading. The lines share one
 * list of times, so after set_lines each series must be as long as that list. Readings and steps
 * build on that list, so the lines are set first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/line_chart.hpp"

namespace fm::ui {
namespace {

// Times start at 10, not 0, so n of them end at exactly 10 * n, which the grouping test relies on.
std::vector<double> times_of(std::size_t n) {
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = 10.0 * static_cast<double>(i + 1);
    return t;
}

TEST(LineChart, ShortLinesStayAsTheyAreAndMissingValuesCountAsZero) {
    LineChart chart;
    chart.set_lines(times_of(3), {{"a", Color::white(), {2.0f, 5.0f, 1.0f}}, {"b", Color::white(), {0.5f}}});
    EXPECT_EQ(chart.times(), times_of(3));
    EXPECT_EQ(chart.series()[1].values, (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(chart.top(), 5.0f);
    chart.set_lines({}, {});
    EXPECT_EQ(chart.top(), 1.0f) << "an empty chart still has a scale";
}

TEST(LineChart, LongLinesAreGroupedKeepingEveryGroupsLowAndHighInOrder) {
    // A day of looks: a flat line with one short rise and one short dip, and a steady climb.
    const std::size_t n = 8640;
    std::vector<float> flat(n, 10.0f), climb(n);
    flat[5000] = 90.0f;
    flat[7000] = 0.0f;
    for (std::size_t i = 0; i < n; ++i) climb[i] = static_cast<float>(i);
    LineChart chart;
    chart.set_lines(times_of(n), {{"flat", Color::white(), flat}, {"climb", Color::white(), climb}});
    const std::vector<double>& t = chart.times();
    // A group may leave two points, its low and its high, so the bound is twice the number of
    // groups.
    ASSERT_LE(t.size(), 2 * LineChart::max_groups);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_EQ(t.front(), 10.0);
    EXPECT_EQ(t.back(), 10.0 * n);
    const std::vector<float>& f = chart.series()[0].values;
    ASSERT_EQ(f.size(), t.size());
    // The rise is a single value among 8640: averaging, or taking one value at a regular stride,
    // could lose it.
    EXPECT_EQ(*std::max_element(f.begin(), f.end()), 90.0f) << "the short rise shows";
    EXPECT_EQ(*std::min_element(f.begin(), f.end()), 0.0f) << "and the short dip";
    const std::vector<float>& c = chart.series()[1].values;
    // Points within a group must follow time order; putting the high first would turn the climb
    // into a sawtooth.
    EXPECT_TRUE(std::is_sorted(c.begin(), c.end())) << "a climb stays a climb: low before high";
    EXPECT_EQ(c.front(), 0.0f);
    EXPECT_EQ(c.back(), static_cast<float>(n - 1));
    EXPECT_EQ(chart.top(), static_cast<float>(n - 1));
}

TEST(LineChart, TheReadoutTakesTheNearestTimeAndTheControllerStepsItAcross) {
    LineChart chart;
    EXPECT_FALSE(chart.reading_at(10.0)) << "nothing to read before the first look";
    chart.set_lines(times_of(3), {{"a", Color::white(), {2.0f, 5.0f, 1.0f}}, {"b", Color::white(), {7.0f, 8.0f, 9.0f}}});
    // The time 14 is 4 away from 10 and 6 from 20, so it reads the first look; 16 is the mirror
    // case. Times outside the range take the nearest end.
    const struct {
        double at;
        double time;
        std::vector<float> values;
    } cases[] = {
        {-50.0, 10.0, {2.0f, 7.0f}},   // before the first time
        {14.0, 10.0, {2.0f, 7.0f}},    // nearer the first
        {16.0, 20.0, {5.0f, 8.0f}},    // nearer the second
        {20.0, 20.0, {5.0f, 8.0f}},    // on one
        {1000.0, 30.0, {1.0f, 9.0f}},  // after the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const std::optional<LineChart::Reading> r = chart.reading_at(c.at);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->time, c.time);
        EXPECT_EQ(r->values, c.values);
    }
    chart.step_pick(-1);
    EXPECT_FLOAT_EQ(*chart.picked, 1.0f - LineChart::pick_step) << "the first step starts from the latest time";
    // With the step before, this makes 41 steps, enough to reach the edge as long as pick_step is
    // at least 1/41; a smaller step needs a longer loop.
    for (int i = 0; i < 40; ++i) chart.step_pick(-1);
    EXPECT_FLOAT_EQ(*chart.picked, 0.0f) << "and stops at the left edge";
    chart.step_pick(1);
    EXPECT_FLOAT_EQ(*chart.picked, LineChart::pick_step);
}

}  // namespace
}  // namespace fm::ui
