#pragma once
// Insect_Behaviour: the reactions of an enemy insect. It wanders when it runs out of plan,
// attacks the prey its record reports unless it is biting one already, and dies when its health
// has run out; it ignores food, other ants' company, pheromones and the orders that move ants
// around the colony.

#include "agents/ant_behaviour.hpp"

namespace fm {

class Insect_Behaviour : public Ant_Behaviour {
public:
    void Idle() override;
    void walk_around_in_nest() override;
    void decide_to_change_caste() override {}
    void See_food(Food_Source& /*food_souce*/) override {}
    void See_other_Ant(SceneObject& /*other*/) override {}
    void Detect_pheromon(Pheromon& /*pheromon*/) override {}
    void Detect_enemy(SceneObject& insect) override;
    void recive_order(int /*order*/) override {}
    void call_to_feed(SceneObject& /*larva*/) override {}
    void feed_player(SceneObject& /*player*/) override {}
    void follow_player(SceneObject& /*player*/) override {}
    void check_health_params() override;

private:
    // Fighting a living ant or the player's ant that is still within its bite.
    bool has_prey_in_reach() const;
};

}  // namespace fm
