#pragma once
// Lines of numbers over time: every series has a value at each of the chart's times. The chart
// rises from 0 to the highest value it holds; its times run from the first to the last.
//
// A chart is a control: the mouse over it, a tap or click on it, or the focus of the keyboard
// or controller shows a readout of the time and the values there.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/ui/control.hpp"

namespace fm::ui {

class LineChart : public Control {
public:
    struct Series {
        std::string name;
        Color color = Color::white();
        std::vector<float> values;  // one per time; missing ones count as 0
    };

    std::string title;
    Color text_color = Color::white();

    // More times than this are shown in as many groups, each by its lowest and highest value
    // of each series (as two points, in their order): a chart is no wider in pixels, and a
    // short rise still shows however long the lines grow.
    static constexpr std::size_t max_groups = 400;

    // Seconds, rising, and the series over them.
    void set_lines(std::vector<double> times, std::vector<Series> series);
    const std::vector<double>& times() const { return times_; }
    const std::vector<Series>& series() const { return series_; }
    // The highest value of any series, and at least 1.
    float top() const { return top_; }

    // The time nearest to `time` and each series' value there; none for a chart without times.
    struct Reading {
        double time = 0.0;
        std::vector<float> values;  // one per series, in their order
    };
    std::optional<Reading> reading_at(double time) const;

    // Where across the chart (0 at its left edge, 1 at its right) a tap or click, or the
    // controller's left and right, put the readout; none until then.
    std::optional<float> picked;
    // One step of the controller's left or right: from the latest time when nothing is picked.
    void step_pick(int direction);
    static constexpr float pick_step = 0.05f;

private:
    std::vector<double> times_;
    std::vector<Series> series_;
    float top_ = 1.0f;
};

}  // namespace fm::ui
