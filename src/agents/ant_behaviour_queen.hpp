#pragma once
// Ant_Behaviour_Queen: the queen's few reactions. She lays an egg whenever she has energy and
// nothing else to do, sleeps in between, ignores food and pheromones and fights what bites her.

#include "agents/ant_behaviour.hpp"

namespace fm {

class Ant_Behaviour_Queen : public Ant_Behaviour {
public:
    void Idle() override;
    void walk_around_in_nest() override;
    void decide_to_change_caste() override {}
    void See_food(Food_Source&) override {}
    void Detect_pheromon(Pheromon&) override {}
    void Detect_enemy(SceneObject& insect) override;
    void recive_order(int order) override;
    void lay_egg() override;
    void check_health_params() override;
};

}  // namespace fm
