/*
 * Every value that is set goes through fit, whichever setter brings it.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

namespace fm::ui {

void Slider::set_range(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    value_ = fit(value_);
}

void Slider::set_whole_numbers(bool whole) {
    whole_numbers_ = whole;
    value_ = fit(value_);
}

void Slider::set_value(float value) {
    const float fitted = fit(value);
    if (fitted == value_) return;
    value_ = fitted;
    on_value_changed.invoke(fitted);
}

float Slider::fit(float value) const {
    const float clamped = std::clamp(value, min_, max_);
    // Rounding can leave the range, so the result is clamped again: with a maximum of 2.7, 2.7
    // rounds to 3 and comes back to 2.7.
    return whole_numbers_ ? std::clamp(round_half_even(clamped), min_, max_) : clamped;
}

}  // namespace fm::ui
