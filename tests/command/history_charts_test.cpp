/*
 * Checks that the statistics page switches between numbers and charts, and that the charts take up
 * the colony's history only while they are shown. The fixture wires the page by hand to a history,
 * a panel, a button label and the chart slots. look() puts samples straight into the history; the
 * test then runs frames or toggles the page and reads the charts back.
 */
#include <gtest/gtest.h>

#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "command/history_charts.hpp"
#include "engine/fixture.hpp"
#include "engine/ui/line_chart.hpp"
#include "engine/ui/text.hpp"

namespace fm {
namespace {

// The statistics page with its charts' panel, over a colony whose history is written by hand.
struct Charts : test::EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    ColonyHistory& history = colony.object().add<ColonyHistory>();
    SceneObject& page = scene.create("Statistic Panel");
    HistoryCharts& charts = page.add<HistoryCharts>();
    SceneObject& panel = scene.create("Statistic Charts", &page);
    ui::Text& label = scene.create("Charts Button Label", &page).add<ui::Text>();

    void SetUp() override {
        charts.history = &history;
        charts.charts = &panel;
        charts.toggle_label = &label;
        // The test reads the slots by index: 0 for ants, 1 for brood, 2 for food and 3 for the
        // chart with the kills.
        for (std::size_t i = 0; i < HistoryCharts::chart_count; ++i)
            charts.chart[i] = &scene.create("Chart", &panel).add<ui::LineChart>();
        panel.set_active(false);
    }
    // Counts that aren't set here keep the sample's defaults. The test gives its times in rising
    // order.
    void look(double time, std::int32_t scouts, std::int32_t kills) {
        HistorySample s;
        s.time = time;
        s[HistoryCount::scouts] = scouts;
        s[HistoryCount::kills] = kills;
        ASSERT_TRUE(history.restore(s));
    }
    const ui::LineChart& chart(std::size_t i) { return *charts.chart[i]; }
};

TEST_F(Charts, TheButtonSwitchesToChartsOfEveryLookAndBackAndShownChartsFollowNewLooks) {
    look(10.0, 5, 0);
    look(20.0, 7, 2);
    frames(1);
    EXPECT_TRUE(chart(0).times().empty()) << "hidden charts are left alone";
    // No frame follows before the checks, so the toggle itself must fill the charts with both
    // earlier looks.
    charts.toggle();
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(label.text, "Numbers");
    EXPECT_EQ(chart(0).times(), (std::vector<double>{10.0, 20.0}));
    ASSERT_EQ(chart(0).series().size(), 5u) << "ants by caste and role";
    EXPECT_EQ(chart(0).series()[0].name, "Scouts");
    EXPECT_EQ(chart(0).series()[0].values, (std::vector<float>{5.0f, 7.0f}));
    EXPECT_EQ(chart(1).series().size(), 3u) << "brood by stage";
    EXPECT_EQ(chart(2).series().size(), 3u) << "food by kind";
    ASSERT_EQ(chart(3).series().size(), 2u);
    EXPECT_EQ(chart(3).series()[1].values, (std::vector<float>{0.0f, 2.0f})) << "kills";

    look(30.0, 9, 2);
    frames(1);
    EXPECT_EQ(chart(0).times().size(), 3u) << "a new look shows while the charts are open";
    charts.toggle();
    EXPECT_FALSE(panel.active_self());
    EXPECT_EQ(label.text, "Charts");
}

}  // namespace
}  // namespace fm
