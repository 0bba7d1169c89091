#pragma once
// Ant_Behaviour: the reaction component of an agent. It decides what to plan when the agent
// perceives something, is given an order, or runs out of plan, and builds the plan with the
// record's queueing operations. The queen and the enemy insects override the handlers.

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Ant_Brain;
class Food_Source;
class Pheromon;

class Ant_Behaviour : public Component {
public:
    Ref<Ant_Brain> a;
    bool first_timer = false;
    bool look_for_pheromon = false;
    Ref<SceneObject> player_object;

    virtual void init_ant_brain(Ant_Brain& record);
    virtual void Idle();
    virtual void walk_around_in_nest();
    virtual void decide_to_change_caste() {}
    virtual void See_food(Food_Source& food_souce);
    virtual void see_dirt_piece(SceneObject& dirt_pice);
    virtual void See_other_Ant(SceneObject& other);
    virtual void Detect_pheromon(Pheromon& pheromon);
    virtual void take_dirt_out(SceneObject& dirt);
    virtual void Detect_enemy(SceneObject& insect);
    virtual void Recive_Order_to_Partrol(float d, const Vec3& pratolpos);
    virtual void recive_order(int /*order*/) {}
    virtual void is_called_for_digging(SceneObject& obj, SceneObject& player_pos);
    virtual void call_to_feed(SceneObject& larva);
    virtual void call_to_feedqueen();
    virtual void call_to_transport_larva(SceneObject& larva);
    virtual void call_to_transport_food(SceneObject& food, const Vec3& pos);
    virtual void feed_player(SceneObject& player);
    virtual void see_player(SceneObject& player);
    virtual void follow_player(SceneObject& player);
    virtual void guard_queen();
    virtual void lay_egg() {}
    virtual void check_health_params();

    void dig(SceneObject& dirt_block, SceneObject* player);
    void got_to_new_pos(const Vec3& pos);
    void see_grub_place(SceneObject& /*dirt_block*/) {}

protected:
    // caste_vgl := on task, reset_brain(), stop().
    void take_over();
    // Where dirt is carried: 25 units out of the entrance, on the ground.
    Vec3 dump_point() const;
    // The first food entry that is there and not reserved; skipped entries clear the waiting
    // mark of `larva` when one is given.
    SceneObject* first_free_food(SceneObject* larva) const;
};

}  // namespace fm
