/*
 * Prepares the lines once, when they are set, and answers readings from the stored points. Each
 * series is first padded to the number of times, because grouping and reading_at index its values
 * by the times' positions.
 */
#include "engine/ui/line_chart.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fm::ui {

namespace {

// Each group of `per_group` times becomes its first and last time; each series takes its lowest
// and highest value in the group, in the order they came.
void group(std::vector<double>& times, std::vector<LineChart::Series>& series, std::size_t per_group) {
    std::vector<double> grouped_times;
    grouped_times.reserve(2 * (times.size() / per_group + 1));
    for (std::size_t first = 0; first < times.size(); first += per_group) {
        const std::size_t last = std::min(first + per_group, times.size()) - 1;
        grouped_times.push_back(times[first]);
        grouped_times.push_back(times[last]);
    }
    for (LineChart::Series& s : series) {
        std::vector<float> grouped;
        grouped.reserve(grouped_times.size());
        for (std::size_t first = 0; first < times.size(); first += per_group) {
            const auto begin = s.values.begin() + static_cast<std::ptrdiff_t>(first);
            const auto end = s.values.begin() + static_cast<std::ptrdiff_t>(std::min(first + per_group, times.size()));
            const auto [low, high] = std::minmax_element(begin, end);
            // The iterators tell which extreme came first; the pair then sits at the group's first
            // and last times, wherever in the group the extremes lay.
            grouped.push_back(low < high ? *low : *high);
            grouped.push_back(low < high ? *high : *low);
        }
        s.values = std::move(grouped);
    }
    // Replaced last, because the loop over the series still needs the old count.
    times = std::move(grouped_times);
}

}  // namespace

void LineChart::set_lines(std::vector<double> times, std::vector<Series> series) {
    times_ = std::move(times);
    series_ = std::move(series);
    top_ = 1.0f;
    for (Series& s : series_) {
        s.values.resize(times_.size(), 0.0f);
        for (float v : s.values) top_ = std::max(top_, v);
    }
    // Rounded up so that at most max_groups groups result: 1000 times make groups of 3, so 334
    // groups and 668 points.
    if (times_.size() > 2 * max_groups) group(times_, series_, (times_.size() + max_groups - 1) / max_groups);
}

std::optional<LineChart::Reading> LineChart::reading_at(double time) const {
    if (times_.empty()) return std::nullopt;
    const auto after = std::lower_bound(times_.begin(), times_.end(), time);
    std::size_t i = static_cast<std::size_t>(after - times_.begin());
    // Past the end the last time is taken, and a tie goes to the earlier one: 15 between 10 and 20
    // reads 10.
    if (i == times_.size() || (i > 0 && time - times_[i - 1] <= times_[i] - time)) --i;
    Reading r{times_[i], {}};
    r.values.reserve(series_.size());
    for (const Series& s : series_) r.values.push_back(s.values[i]);
    return r;
}

void LineChart::step_pick(int direction) {
    picked = std::clamp(picked.value_or(1.0f) + pick_step * static_cast<float>(direction), 0.0f, 1.0f);
}

}  // namespace fm::ui
