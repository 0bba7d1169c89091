/*
 * Hatches an egg through a timed routine that spawns an active larva, then destroys the egg.
 */
#include "agents/egg.hpp"

#include "agents/larva_brain.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "player/info.hpp"

namespace fm {

void Egg::Init() { start_routine(becoome_larva(engine().random().range(30.0f, 180.0f))); }

Routine Egg::becoome_larva(float i) {
    co_await wait(i);
    // Tested after the wait, so a copy whose flag is cleared meanwhile still hatches and the
    // template stays.
    if (is_template) co_return;
    if (msg_system) msg_system->Add_new_Message(3);
    if (larva) {
        SceneObject& copy = scene().instantiate(*larva, transform().position(), larva->transform().rotation());
        copy.set_active(true);
        if (auto* l = copy.get<Larva_Brain>()) l->is_template = false;
    }
    scene().destroy(object());
}

}  // namespace fm
