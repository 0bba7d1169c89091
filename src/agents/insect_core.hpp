#pragma once
// Insect_Core: the motor of an enemy insect. It wanders inside a rectangle around the insect's
// start point, chases its prey with the navigation agent, bites ants continuously and the
// player's ant in timed hits, and gives up when the prey gets far away.

#include "agents/ant_core.hpp"
#include "engine/routine.hpp"

namespace fm {

class Insect_Brain;

class Insect_Core : public AntCore {
public:
    bool is_hitting = false;            // a timed hit on the player is pending
    float first_player_contact = 5.0f;  // seconds of a fight during which the player is turned to face the insect

    // Prey this far away or more is given up.
    static constexpr float give_up_distance = 150.0f;

    Insect_Core(Ref<NavAgent> nav_agent, Ref<Animator_Object> animator, Ref<Terrain> terrain, Ref<SceneObject> ant,
                Ref<AntColony> colony, Ref<SceneObject> render_obj);

    // The walking area: the record's start point and walk ranges.
    void update_area_boundary_params() override;
    void perform_attack(SceneObject* enemy, float dt) override;
    Vec3 selct_random_dest() override;

    // Waits dt, then hits the player's ant if it is still within reach.
    Routine hit_player(float dt, Ref<SceneObject> player);

private:
    Insect_Brain* insect() const;
    void end_fight();
    // The player's ant in reach: drain, face it for a while, and a timed hit now and then.
    void bite_player(SceneObject& player, float dt);
};

}  // namespace fm
