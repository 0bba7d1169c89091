#pragma once
// Input model (to be completed): a per-frame snapshot filled by a source.

namespace fm {

struct InputState {};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the snapshot of the frame that begins at game time `time`.
    virtual void poll(InputState& state, double time) = 0;
};

class Input {
public:
    void set_source(InputSource* source) { source_ = source; }
    // Called by the engine at the start of every frame.
    void begin_frame(double time) {
        if (source_) source_->poll(state_, time);
    }
    const InputState& state() const { return state_; }

private:
    InputSource* source_ = nullptr;
    InputState state_;
};

}  // namespace fm
