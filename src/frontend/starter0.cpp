/*
 * Waits out a short delay in a routine, then loads the menu scene.
 */
#include "frontend/starter0.hpp"

#include "engine/engine.hpp"

namespace fm {

void Starter0::start() { start_routine(StartMain()); }

Routine Starter0::StartMain() {
    co_await wait(delay);
    engine().load_scene(scenes::menu);
}

}  // namespace fm
