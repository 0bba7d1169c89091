/*
 * Runs the queen's set-up steps, hides her wings and forwards a new position to ant_brain.
 */
#include "agents/ant_queen_brain.hpp"

#include "agents/ant_behaviour.hpp"

namespace fm {

void Ant_Queen_Brain::start() {
    find_body_parts();
    join_reaction_component();
    retry_navmesh();
    arm_timers();
}

void Ant_Queen_Brain::remove_wings() {
    is_winged = false;
    // Without a wing object only the flag changes.
    if (wing) wing->set_active(false);
}

void Ant_Queen_Brain::call_for_new_queen_pos(const Vec3& pos) {
    if (ant_brain) ant_brain->got_to_new_pos(pos);
}

}  // namespace fm
