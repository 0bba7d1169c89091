#include "engine/ui/line_chart.hpp"

#include <algorithm>
#include <utility>

namespace fm::ui {

void LineChart::set_lines(std::vector<double> times, std::vector<Series> series) {
    times_ = std::move(times);
    series_ = std::move(series);
    top_ = 1.0f;
    for (Series& s : series_) {
        s.values.resize(times_.size(), 0.0f);
        for (float v : s.values) top_ = std::max(top_, v);
    }
}

}  // namespace fm::ui
