#pragma once
// A value between a minimum and a maximum, optionally whole numbers only.

#include "engine/ui/control.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm::ui {

class Slider : public Control {
public:
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_numbers_; }
    float value() const { return value_; }

    // A maximum below the minimum is taken as the minimum. The value is fitted to the new range
    // without calling the handlers, as setting up a slider is not a change by the user.
    void set_range(float min, float max);
    void set_whole_numbers(bool whole);
    // Clamped to the range and, with whole numbers, rounded; the handlers run when it changed.
    void set_value(float value);
    void set_value_without_notify(float value) { value_ = fit(value); }

    UiEvent<float> on_value_changed;

private:
    float fit(float value) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_numbers_ = false;
};

}  // namespace fm::ui
