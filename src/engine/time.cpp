#include "engine/time.hpp"

#include <algorithm>

namespace fm {

void Time::begin_frame(float raw_seconds) {
    unscaled_delta_ = std::clamp(raw_seconds, 0.0f, maximum_delta);
    delta_ = unscaled_delta_ * std::max(time_scale, 0.0f);
    time_ += delta_;
    unscaled_time_ += unscaled_delta_;
    accumulator_ += delta_;
    ++frame_count_;
}

bool Time::next_fixed_step() {
    // A tolerance far below a step keeps 1/60 s frames from losing a step to rounding.
    if (fixed_delta <= 0.0f || accumulator_ + 1e-9 < fixed_delta) {
        in_fixed_step_ = false;
        return false;
    }
    accumulator_ -= fixed_delta;
    fixed_time_ += fixed_delta;
    in_fixed_step_ = true;
    return true;
}

}  // namespace fm
