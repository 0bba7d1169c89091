/*
 * Toggles a panel on each click and calls its Colony_Manager, if it has one, just before the panel
 * is hidden or shown.
 */
#include "frontend/panel_activator.hpp"

#include "command/colony_manager.hpp"

namespace fm {

void Panel_activator::start() {
    if (SceneObject* p = panel.get(); p && !is_activ_at_beging) p->set_active(false);
}

void Panel_activator::clicked() {
    // This comes before the check on `panel`, so the other panel closes even when `panel` is
    // empty.
    if (SceneObject* other = chrachterPanel.get()) other->set_active(false);
    SceneObject* p = panel.get();
    if (!p) return;
    Colony_Manager* window = p->get<Colony_Manager>();
    if (p->active_self()) {
        if (window) window->adjust_ant_ratio();
        p->set_active(false);
    } else {
        if (window) window->become_active();
        p->set_active(true);
    }
}

}  // namespace fm
