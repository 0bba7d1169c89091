/*
 * Replaces the common reactions with the queen's short plans of sleeping, laying and fighting,
 * queued on the same Ant_Brain record.
 */
#include "agents/ant_behaviour_queen.hpp"

#include "agents/ant_brain.hpp"
#include "engine/engine.hpp"
#include "world/food_source.hpp"

namespace fm {

// The single sleep leaves the queue empty once it is taken, so she counts as not busy while asleep
// and check_health_params() can start an egg.
void Ant_Behaviour_Queen::Idle() {
    if (a->caste == CASTE_NEST_WORKER)
        a->Sleep(10.0f);
    else
        a->walk_around();
}

void Ant_Behaviour_Queen::walk_around_in_nest() {
    Ant_Brain& r = *a;
    Random& random = engine().random();
    r.reset_brain();
    r.go_to(r.pick_nest_chamber(), 10.0f);
    if (random.range(0, 9) <= 5) r.Sleep(random.range(0.0f, 10.0f));
    r.Idle();
}

void Ant_Behaviour_Queen::Detect_enemy(SceneObject& insect) {
    Ant_Brain& r = *a;
    if (r.is_busy() && !look_for_pheromon) return;
    r.stop();
    r.attack_enemy(&insect);
    if (Food_Source* food = insect.get<Food_Source>()) {
        r.eat_take_food(&food->object());
        r.go_to_nest();
        r.go_to_nest_chamber(0);
        r.Idle();
    }
}

// The one order a queen would take ("f_larva") is sent by no rule of the game.
void Ant_Behaviour_Queen::recive_order(int /*order*/) {}

void Ant_Behaviour_Queen::lay_egg() {
    a->stop();
    a->lay_egg(1.0f, 1.0f);
    a->Idle();
}

void Ant_Behaviour_Queen::check_health_params() {
    Ant_Brain& r = *a;
    if (r.health_level <= -0.1f) {
        r.Die();
        return;
    }
    // Each egg costs 0.2 energy: 0.1 drops to -0.1, update_params() lifts that to 0, and laying
    // pauses until she is fed.
    if (r.enegy_level > 0.0f && !r.is_busy()) lay_egg();
}

}  // namespace fm
