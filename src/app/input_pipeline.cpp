#include "app/input_pipeline.hpp"

#include "engine/engine.hpp"

namespace fm::app {

void InputPipeline::poll(InputState& state, double time) {
    if (device) device->poll(state, time);
    // Script positions are pixels of this screen.
    script.screen_size = state.screen_size();
    script.poll(state, time);
    router.route(engine_->scene(), state, engine_->time().unscaled_delta());
}

}  // namespace fm::app
