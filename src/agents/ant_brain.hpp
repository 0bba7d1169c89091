#pragma once
// Ant_Brain: the agent record of every creature that acts by itself. It holds the creature's
// needs, caste, plan and current state, and runs the state machine once per frame: the code in
// `state` is executed through the motor, and when its work is done `update_state` takes the next
// code from the front of `state_list`. Reactions and orders build plans with the queueing
// operations below; when the plan runs out the reaction component's idle plan refills it.

#include <cstdint>
#include <string>
#include <vector>

#include "agents/agent_codes.hpp"
#include "common/fresh_on_copy.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class AntCore;
class Ant_Behaviour;
class Animator_Object;
class CapsuleCollider;
class Carrying_Object;
class Info;
class NavAgent;
class Terrain;
namespace ui {
class Image;
}

class Ant_Brain : public Component {
public:
    Ref<NavAgent> nav_agent;
    Ref<CapsuleCollider> collider;
    Ref<Animator_Object> animator;
    float health_level = 1.0f;
    float enegy_level = 1.0f;
    float water_level = 1.0f;
    float power_level = 1.0f;
    float update_params_time = 10.0f;
    float min_attack_dist = 20.0f;
    float charge_time = 4.0f;
    float eat_time = 5.0f;
    float pheromon_time = 4.0f;
    float sleep_time = 4.0f;
    float idle_time = 0.0f;
    float cast_change_time = 5.0f;
    float release_time = 1.0f;
    float grab_object_time = 3.0f;
    float enegy_loss_per_intervall = 0.05f;
    float power_loss_per_intervall = 0.2f;
    bool is_soldier = false;
    Ref<Terrain> terrain;
    Ref<AntColony> colony;
    Ref<SceneObject> pheromon;   // trail pheromone template
    Ref<SceneObject> pheromon2;  // alarm pheromone template
    Ref<SceneObject> egg;        // egg template
    Ref<SceneObject> mandidel_transform;  // carried objects are parented here
    Ref<SceneObject> abdomen;             // laid eggs appear 2 units above it
    Ref<SceneObject> render_obj;          // its renderer tells whether the body is seen
    Ref<SceneObject> player;
    std::int32_t state = ST_WAIT;
    std::int32_t caste = CASTE_SCOUT;
    // The plan lists are short vectors: an empty deque holds over half a kilobyte, four per ant.
    std::vector<std::int32_t> state_list;
    Ref<SceneObject> current_object_in_mandibula;
    Vec3 current_destination{0.0f};
    Ref<SceneObject> current_destiantion_object;
    Ref<SceneObject> current_food_source;
    Ref<SceneObject> current_feed_target;
    Ref<SceneObject> current_enemy;
    float timer = 0.1f;
    Vec3 current_center_pos{0.0f};
    float current_range = 0.0f;
    FreshOnCopy<AntCore> ant_core;
    Ref<Ant_Behaviour> ant_brain;
    float pheromon_timer = 0.0f;
    float release_timer = 0.0f;
    float grab_object_timer = 0.0f;
    float cast_change_timer = 0.0f;
    float eat_timer = 0.0f;
    float minimal_distance_to_living_object = 16.0f;
    float sleep_timer = 0.0f;
    float normal_speed = 4.0f;
    float attack_speed = 7.0f;
    float follow_speed = 7.0f;
    bool is_male = false;
    bool is_pheromon_set = false;
    bool is_updating = false;
    float naviagte_distance = 10.0f;
    bool is_At = false;
    std::int32_t test = 0;
    float update_params_timer = 0.0f;
    Ref<Carrying_Object> carryer;
    std::int32_t caste_vgl = VGL_FREE;
    bool is_following_player = false;
    float egg_size = 1.0f;
    float egg_timer = 0.0f;
    Ref<Info> msg_system;
    Ref<SceneObject> look_at_object;
    float look_at_time = 3.0f;
    Ref<SceneObject> grub_object;
    Ref<SceneObject> honey_dew;
    float amount = 0.0f;
    bool charge_enegy_level_too = false;
    std::vector<Ref<SceneObject>> grab_object_list;
    std::vector<Vec3> destiantion_list;
    std::vector<float> navigate_dist_list;
    bool follow_loop = false;
    Vec3 base_offset{0.0f};
    float nav_agent_speed = 0.0f;
    bool is_took = false;
    bool is_dead = false;
    Ref<ui::Image> icon;
    bool is_looking = false;
    bool follow_pheromon = false;

    Ant_Brain();
    Ant_Brain(const Ant_Brain&);
    ~Ant_Brain() override;

    // Set-up before the first frame, then the per-frame step.
    void start() override;
    void update(float dt) override;
    // The memory of a frame's step: the record, its body's object, its motor, its agent,
    // collider and animation driver.
    void prefetch(int depth) const override;
    // Contacts with what enters the trigger volume.
    void on_trigger_enter(Collider& other) override;

    virtual void update_params();
    virtual void update_state(std::int32_t st);
    virtual void recieve_damage(float damage);
    virtual void Die();

    // The record's class as the game's design names it (reports).
    virtual const char* class_name() const { return "Ant_Brain"; }

    // Queries.
    bool is_busy() const;
    bool has_object_in_mandibula() const { return static_cast<bool>(current_object_in_mandibula); }
    void set_velocity(float v);
    void update_limits();
    // Resizes the body; the bite reach (`min_attack_dist`) moves out or in with the mandibles and
    // the room the navigation agent keeps around the body grows or shrinks with it.
    void set_body_scale(const Vec3& scale);

    // Plan control.
    void stop();
    void reset_brain();
    void Idle();

    // Queueing operations: each appends one code at the end of the plan.
    void wait(float wait_time);
    void walk_around();
    void go_to(const Vec3& pos, float dist);
    void go_to_nest_chamber(int i);
    void go_to_living_object(const Ref<SceneObject>& obj, float d);
    void go_to_living_object(const Ref<SceneObject>& obj, float d, const Vec3& offset);
    void eat_take_food(SceneObject* food_souce);
    void attack_enemy(const Ref<SceneObject>& enemy);
    void grab_object(const Ref<SceneObject>& obj);
    void release_mandibuale();
    void go_to_nest();
    void Look_at_point(const Vec3& point, float dt);
    void start_pheromon_creater(float phero_timer);
    void stop_pheromon_creater();
    void feed(const Ref<SceneObject>& obj);
    void partrol(float range, const Vec3& pos);
    void charge(float charge_amount, bool engy);
    void Sleep(float duration);
    void turn_to(const Ref<SceneObject>& other, float duration);
    void feed_other_ant(const Ref<SceneObject>& destiantion_object, float d, const Vec3& offset,
                        float duartion);
    void grub(const Ref<SceneObject>& block, float duration);
    void lay_egg(float dt, float size);
    void get_grabbale_object(const Ref<SceneObject>& obj);
    void grab_food(const Ref<SceneObject>& obj);
    void release_mandibuale_and_remove();

    // Combined operations.
    void interrupt_turn_to(const Ref<SceneObject>& other, float duration);
    void interuppt_and_go_to(const SceneObject& place);
    void carrying_food_to_nest(SceneObject& other);

    // Orders, forwarded to the reaction component.
    void call_to_feed(const Ref<SceneObject>& obj);
    void feed_queen();
    void call_to_larav_transport(const Ref<SceneObject>& larva);
    void call_for_partrol(float range, const Vec3& pos);
    void is_called_to_follow_player(const Ref<SceneObject>& player_object);
    void is_called_to_feed_player(const Ref<SceneObject>& player_object);
    void take_dirt(const Ref<SceneObject>& dirt);
    void sort_nest_chambers(const Ref<SceneObject>& food, const Vec3& pos);
    void go_for_digging(const Ref<SceneObject>& obj, const Ref<SceneObject>& pos);
    void unfollow(const Ref<SceneObject>& player_object);

    // Caste registration in the colony's lists.
    void set_caste(std::int32_t i, std::int32_t sub_type);
    void set_caste(std::int32_t i, bool isqueen);
    void decide_to_change_cast();

    // Destination pickers.
    Vec3 pick_nest_chamber(float radius = 0.0f) const;
    Vec3 pick_dest_in_area(float radius, const Vec3& center_pos) const;

protected:
    // Builds the motor; the insect record makes its own kind.
    virtual std::unique_ptr<AntCore> make_core();
    // Finds the parts, builds the motor, joins the navigation mesh and arms the timers.
    void set_up();
    // The steps of the set-up, for records whose set-up differs.
    void find_body_parts();
    void join_reaction_component();
    // Disables and enables the agent until it stands on the mesh, at most 11 times.
    bool retry_navmesh();
    void arm_timers();
    // One frame of the current state.
    virtual void execute_state(float dt);
    // Steps 2 to 6 of the per-frame step, after the state ran.
    void after_state(float dt);

private:
    void place_on_navmesh();
    // The motor's navigation towards `target`; returns whether it has arrived.
    bool navigate(const Vec3& target, float min_dist, bool with_agent = false, bool is_player = false);
    void next() { update_state(state); }
    void take_into_mandibles(SceneObject* obj);
    void stop_agent();
};

}  // namespace fm
