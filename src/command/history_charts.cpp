/*
 * Turns the stored history samples into line series and hands them to the chart widgets. refill
 * rebuilds everything from scratch; toggle calls it when the charts appear, and update calls it
 * when the history has changed since the last fill. That change is told from shown_samples_ and
 * shown_last_time_, which refill sets and update compares. While the panel is hidden update does
 * nothing, so toggle has to refill on showing.
 */
#include "command/history_charts.hpp"

#include <string>
#include <utility>
#include <vector>

#include "colony/colony_history.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/line_chart.hpp"
#include "engine/ui/text.hpp"

namespace fm {

namespace {

struct Line {
    HistoryCount count;
    const char* name;
    Color color;
};

constexpr Color amber{0.98f, 0.78f, 0.36f, 1.0f};
constexpr Color green{0.50f, 0.85f, 0.40f, 1.0f};
constexpr Color blue{0.45f, 0.70f, 0.98f, 1.0f};
constexpr Color red{0.95f, 0.40f, 0.35f, 1.0f};
constexpr Color lilac{0.80f, 0.60f, 0.95f, 1.0f};

// Which counts each chart draws, in its colours.
const std::array<std::vector<Line>, HistoryCharts::chart_count>& chart_lines() {
    // Row c belongs to chart[c], so the order of the rows decides which widget draws what. The
    // table is built once, on the first call.
    static const std::array<std::vector<Line>, HistoryCharts::chart_count> lines{{
        {{HistoryCount::scouts, "Scouts", amber},
         {HistoryCount::nest_ants, "Nest ants", green},
         {HistoryCount::soldiers, "Soldiers", red},
         {HistoryCount::males, "Males", blue},
         {HistoryCount::young_queens, "Young queens", lilac}},
        {{HistoryCount::eggs, "Eggs", amber}, {HistoryCount::larvae, "Larvae", green}, {HistoryCount::pupae, "Pupae", blue}},
        {{HistoryCount::carbs, "Carbs", amber}, {HistoryCount::berries, "Berries", lilac}, {HistoryCount::protein, "Protein", red}},
        {{HistoryCount::deaths, "Deaths", red}, {HistoryCount::kills, "Kills", green}},
    }};
    return lines;
}

}  // namespace

void HistoryCharts::toggle() {
    SceneObject* panel = charts.get();
    if (!panel) return;
    const bool show = !panel->active_self();
    panel->set_active(show);
    // The label names what the next press brings, not what is on show.
    if (ui::Text* label = toggle_label.get()) label->text = show ? "Numbers" : "Charts";
    if (show) refill();
}

void HistoryCharts::update(float /*dt*/) {
    const ColonyHistory* h = history.get();
    const SceneObject* panel = charts.get();
    if (!h || !panel || !panel->active_in_hierarchy()) return;
    const std::deque<HistorySample>& samples = h->samples();
    const double last = samples.empty() ? -1.0 : samples.back().time;
    // Both tests are needed: if an old sample is dropped as a new one arrives, the size stays the
    // same and only the last time moves.
    if (samples.size() != shown_samples_ || last != shown_last_time_) refill();
}

void HistoryCharts::refill() {
    const ColonyHistory* h = history.get();
    if (!h) return;
    const std::deque<HistorySample>& samples = h->samples();
    // Noted even if a chart widget is missing, so that update does not refill again on every call.
    shown_samples_ = samples.size();
    shown_last_time_ = samples.empty() ? -1.0 : samples.back().time;
    std::vector<double> times;
    times.reserve(samples.size());
    for (const HistorySample& s : samples) times.push_back(s.time);
    for (std::size_t c = 0; c < chart_count; ++c) {
        ui::LineChart* target = chart[c].get();
        if (!target) continue;
        std::vector<ui::LineChart::Series> series;
        for (const Line& line : chart_lines()[c]) {
            ui::LineChart::Series s{line.name, line.color, {}};
            s.values.reserve(samples.size());
            for (const HistorySample& sample : samples) s.values.push_back(static_cast<float>(sample[line.count]));
            series.push_back(std::move(s));
        }
        // times is passed without a move because the next chart needs it again; the series belong
        // to this chart alone and can be moved.
        target->set_lines(times, std::move(series));
    }
}

}  // namespace fm
