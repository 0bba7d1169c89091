#pragma once
// Insect_Brain: the agent record of an enemy insect. It wanders inside a rectangle around its
// start point, attacks the ants and the player's ant that touch it, and runs a reduced copy of
// the ants' state machine with its own motor. Killed, it is counted for its spawner and the
// colony, and its body becomes food: a load that ants carry home, or for an enemy ant a piece of
// insect protein at once.

#include <cstdint>

#include "agents/ant_brain.hpp"
#include "engine/routine.hpp"

namespace fm {

class Insect_Core;
class Spawner;

class Insect_Brain : public Ant_Brain {
public:
    Ref<Carrying_Object> carrying_object;  // found at set-up
    Vec2 x_walk_range{-20.0f, 20.0f};      // x offsets from start_pos of the wandering area
    Vec2 z_walk_range{-20.0f, 20.0f};      // z offsets likewise
    Vec3 start_pos{0.0f};                  // centre of the wandering area; set by the spawner
    float damge_faktor = 1.0f;             // multiplier of the bite on ants
    bool is_template = false;              // set on the template; the spawner clears it on each copy
    Ref<Spawner> spawner_object;
    bool is_friendly = false;  // attacks nobody and is not counted for its spawner
    Ref<ui::Image> img;        // icon of the protein piece an enemy ant turns into
    bool is_ant = false;
    bool is_protein_direct = false;
    std::int32_t insect_kind = 0;  // index of the colony's kill counter

    const char* class_name() const override { return "Insect_Brain"; }

    // The insect's motor, kept where the record keeps every motor.
    Insect_Core* insect_core() const;

    void start() override;
    void update(float dt) override;
    void on_trigger_enter(Collider& other) override;
    void update_params() override;
    void update_state(std::int32_t st) override;
    void Die() override;

    // The player's ant takes the insect into its mandibles, and lets it go.
    void is_taken();
    void relase_taken();

protected:
    std::unique_ptr<AntCore> make_core() override;
    void execute_state(float dt) override;

private:
    bool navigate_to(const Vec3& target, float min_dist, float dt);
    void lay_trail(float dt);
    // The body of an enemy ant that becomes a piece of insect protein at once.
    void become_protein();
    Routine became_food();
};

}  // namespace fm
