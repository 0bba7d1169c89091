#include "agents/insect_behaviour.hpp"

#include "agents/ant_brain.hpp"

namespace fm {

namespace {
// The needs check's threshold; the per-frame step also ends an insect at zero health.
constexpr float death_health = -0.1f;
}  // namespace

void Insect_Behaviour::Idle() { a->walk_around(); }

void Insect_Behaviour::walk_around_in_nest() {
    a->go_to(a->pick_nest_chamber(), 10.0f);
    a->Idle();
}

void Insect_Behaviour::Detect_enemy(SceneObject& insect) {
    // Only prey reaches here (see the record's contact handler), so every call acts.
    a->stop();
    a->attack_enemy(&insect);
    a->Idle();
}

void Insect_Behaviour::check_health_params() {
    if (a->health_level <= death_health) a->Die();
}

}  // namespace fm
