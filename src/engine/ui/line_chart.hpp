#pragma once
// Lines of numbers over time: every series has a value at each of the chart's times. The chart
// rises from 0 to the highest value it holds; its times run from the first to the last.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm::ui {

class LineChart : public UiElement {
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

private:
    std::vector<double> times_;
    std::vector<Series> series_;
    float top_ = 1.0f;
};

}  // namespace fm::ui
