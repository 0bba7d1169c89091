#pragma once
// The game's clocks: frame time, the fixed physics step with its accumulator, the game clock,
// the physics clock and the time scale.

#include <cstdint>

namespace fm {

class Time {
public:
    static constexpr float default_fixed_delta = 0.02f;
    // Headless runs and tests step frames of exactly this length, so a seed gives the same run.
    static constexpr float headless_frame = 1.0f / 60.0f;

    // Scaled length of the current frame (the fixed step while fixed updates run).
    float delta() const { return in_fixed_step_ ? fixed_delta : delta_; }
    float frame_delta() const { return delta_; }
    float unscaled_delta() const { return unscaled_delta_; }
    // Game clock: scaled seconds since the engine started.
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    // Physics clock: advances by fixed_delta per physics step.
    double fixed_time() const { return fixed_time_; }
    std::uint64_t frame_count() const { return frame_count_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    float fixed_delta = default_fixed_delta;
    float time_scale = 1.0f;
    // A frame longer than this (a stall, a debugger stop) counts as this long, so physics
    // never has to catch up with an avalanche of steps.
    float maximum_delta = 1.0f / 3.0f;

    // Starts a frame that lasted raw_seconds of wall time.
    void begin_frame(float raw_seconds);
    // True while another physics step is due in this frame; advances the physics clock.
    bool next_fixed_step();
    void end_fixed_steps() { in_fixed_step_ = false; }

private:
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double fixed_time_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace fm
