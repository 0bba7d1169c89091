#pragma once
// The input source the engine polls: the window's devices (when there is a window), then the
// script's timeline, then the UI routing of what they reported. Headless runs use it without a
// device, so a scripted click reaches the UI exactly as a real one.

#include "app/ui_router.hpp"
#include "engine/input.hpp"
#include "engine/scripted_input.hpp"

namespace fm {
class Engine;
}

namespace fm::app {

class InputPipeline : public InputSource {
public:
    explicit InputPipeline(Engine& engine) : engine_(&engine) {}

    InputSource* device = nullptr;
    ScriptedInput script;
    UiRouter router;

    void poll(InputState& state, double time) override;

private:
    Engine* engine_;
};

}  // namespace fm::app
