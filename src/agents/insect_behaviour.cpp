#include "agents/insect_behaviour.hpp"

#include "agents/ant_brain.hpp"
#include "engine/scene.hpp"
#include "player/player_brain.hpp"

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

bool Insect_Behaviour::has_prey_in_reach() const {
    if (a->state != ST_ATTACK_ENEMY) return false;
    const SceneObject* prey = a->current_enemy.get();
    // A dead ant keeps its body but loses its record.
    if (!prey || !(prey->get<Ant_Brain>() || prey->get<Player_Brain>())) return false;
    return glm::distance(prey->transform().position(), a->transform().position()) <= a->min_attack_dist;
}

void Insect_Behaviour::Detect_enemy(SceneObject& insect) {
    // Only prey reaches here (see the record's contact handler). A hunter keeps biting the prey it
    // holds: were every ant that comes up to take over, its bite would be spread over the whole
    // crowd around it and kill nobody.
    if (has_prey_in_reach()) return;
    a->stop();
    a->attack_enemy(&insect);
    a->Idle();
}

void Insect_Behaviour::check_health_params() {
    if (a->health_level <= death_health) a->Die();
}

}  // namespace fm
