/*
 * Runs an enemy insect frame by frame: update advances the current state, lays its trail, counts
 * down its timers and needs, and ends in Die when health has run out. execute_state carries out
 * one step of the state through the insect's motor, and when a step is finished update_state takes
 * the next code from state_list, asking Idle for a new plan when the list is empty. Fights start
 * in on_trigger_enter, which reports touching prey to the behaviour. Die shuts the record down and
 * decides what becomes of the body. start has to come first, as it finds the parts and fills the
 * timers the rest relies on.
 */
#include "agents/insect_brain.hpp"

#include "agents/ant_behaviour.hpp"
#include "agents/insect_core.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "player/player_brain.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/spawner.hpp"

namespace fm {

namespace {

// Arrival distances of the insect's walks.
constexpr float go_to_distance = 10.0f;
constexpr float go_to_object_distance = 16.0f;
// After eating, the bite follows this much later.
constexpr float bite_delay = 0.7f;
// Seconds between two marks of one trail.
constexpr float trail_interval = 5.0f;
// The caste decision comes back after a whole number of seconds drawn from this range.
constexpr int caste_check_min = 300;
constexpr int caste_check_max = 349;
// An insect's body becomes a load this long after its death.
constexpr double load_delay = 2.0;

}  // namespace

// The cast holds only while ant_core comes from make_core, which builds an Insect_Core; an empty
// ant_core gives null.
Insect_Core* Insect_Brain::insect_core() const { return static_cast<Insect_Core*>(ant_core.get()); }

std::unique_ptr<AntCore> Insect_Brain::make_core() {
    return std::make_unique<Insect_Core>(nav_agent, animator, terrain, &object(), colony, render_obj);
}

void Insect_Brain::start() {
    SceneObject& body = object();
    // An enemy ant's box only gives its corpse a shape.
    if (is_protein_direct)
        if (auto* box = body.get<BoxCollider>()) box->set_enabled(false);
    // An animator assigned beforehand is kept; only a missing one is searched for among the
    // children.
    if (!animator) animator = body.get_in_children<Animator_Object>(true);
    find_body_parts();
    carrying_object = body.get<Carrying_Object>();
    join_reaction_component();
    // Unlike an ant, an insect off the mesh stays where its spawner put it.
    retry_navmesh();
    // update_params_timer stays 0: the first needs step runs in the first frame.
    pheromon_timer = pheromon_time;
    cast_change_timer = cast_change_time;
    eat_timer = eat_time;
    release_timer = release_time;
    grab_object_timer = grab_object_time;
}

void Insect_Brain::update(float dt) {
    if (is_template) return;
    // A paused insect shows one of two poses: idle while it is held, die otherwise. No timer runs
    // and no state advances.
    if (!is_updating) {
        if (animator) animator->animate_string = is_took ? "idle" : "die";
        return;
    }
    execute_state(dt);
    lay_trail(dt);
    cast_change_timer -= dt;
    if (cast_change_timer <= 0.0f) {
        decide_to_change_cast();
        cast_change_timer = static_cast<float>(engine().random().range(caste_check_min, caste_check_max));
    }
    update_params();
    // Checked last, so health lost earlier in the same frame already counts.
    if (health_level <= 0.0f) Die();
}

// Marks are laid only while is_pheromon_set holds. Each mark needs a destination object to refer
// to, so once that object is gone the next due mark switches the trail off instead.
void Insect_Brain::lay_trail(float dt) {
    if (!is_pheromon_set) return;
    pheromon_timer -= dt;
    if (pheromon_timer > 0.0f) return;
    if (current_destiantion_object) {
        insect_core()->set_pheromon(pheromon, transform().position(), current_destiantion_object, pheromon_time);
        pheromon_timer = trail_interval;
    } else {
        is_pheromon_set = false;
    }
}

// Makes one frame's step towards the target and reports whether the motor has arrived, so it has
// to be called again each frame until it returns true.
bool Insect_Brain::navigate_to(const Vec3& target, float min_dist, float dt) {
    Insect_Core& core = *insect_core();
    core.navigate_to_postion(target, min_dist, false, false, dt);
    return core.is_at_destiantion;
}

void Insect_Brain::execute_state(float dt) {
    if (!ant_core) return;
    Insect_Core& core = *insect_core();
    switch (state) {
        case ST_WAIT:
            timer -= dt;
            if (timer <= 0.0f) {
                core.perfom_stop();
                update_state(state);
            }
            break;
        case ST_GO_TO:
            if (destiantion_list.empty()) {
                update_state(state);
            } else if (navigate_to(destiantion_list.front(), go_to_distance, dt)) {
                destiantion_list.erase(destiantion_list.begin());
                // navigate_dist_list runs parallel to destiantion_list, so its front entry goes
                // too, or the remaining distances would belong to the wrong points.
                if (!navigate_dist_list.empty()) navigate_dist_list.erase(navigate_dist_list.begin());
                update_state(state);
            }
            break;
        case ST_GO_TO_OBJECT: {
            const SceneObject* target = current_destiantion_object.get();
            if (!target) {  // the object is gone: the walk cannot go on
                update_state(state);
            } else if (navigate_to(target->transform().position(), go_to_object_distance, dt) && !follow_loop) {
                update_state(state);
            }
            break;
        }
        case ST_EAT:
            timer -= dt;
            core.animate("eat");
            if (timer <= 0.0f) {
                core.perfom_stop();
                timer = bite_delay;
                // The state is set directly, not through update_state, so the bite follows the
                // meal without using up an entry of state_list.
                state = ST_TAKE_PIECE;
            }
            break;
        case ST_ATTACK_ENEMY:
            // A vanished enemy may be passed as null: perform_attack then ends the fight and sets
            // enemy_is_defeted, and the next line moves on to the next state.
            core.perform_attack(current_enemy.get(), dt);
            if (core.enemy_is_defeted) update_state(state);
            break;
        // These run as they do for ants, with the insect's motor.
        case ST_STOP:
        case ST_WALK_AROUND:
        case ST_TAKE_PIECE:
        case ST_RELEASE:
        case ST_GO_TO_NEST:
        case ST_LOOK:
        case ST_TRAIL_ON:
        case ST_TRAIL_OFF:
        case ST_FEED_LARVA:
            Ant_Brain::execute_state(dt);
            break;
        default:  // the ants' other codes (a put-down insect's patrol too) do nothing for an insect
            break;
    }
}

// The argument is ignored; the next state comes from state_list alone.
void Insect_Brain::update_state(std::int32_t /*st*/) {
    if (!state_list.empty()) {
        state = state_list.front();
        state_list.erase(state_list.begin());
    } else {
        Idle();
        if (!state_list.empty()) state = state_list.front();
    }
    if (ant_core) {
        // A fight leaves is_at_destiantion true once the prey was in reach, so the arrival flag
        // and the navigation step are cleared before the next state starts.
        ant_core->is_at_destiantion = false;
        ant_core->state_naviagte = 0;
    }
}

// Needs fall in steps, not continuously: once per update_params_time the levels drop by a fixed
// amount and the behaviour is asked to judge them.
void Insect_Brain::update_params() {
    update_params_timer -= engine().time().delta();
    if (update_params_timer > 0.0f) return;
    enegy_level -= enegy_loss_per_intervall;
    water_level -= 0.1f;
    power_level -= power_loss_per_intervall;
    if (ant_brain) ant_brain->check_health_params();
    update_params_timer = update_params_time;
}

void Insect_Brain::on_trigger_enter(Collider& other) {
    if (is_template || is_friendly || !ant_brain) return;
    SceneObject& c = other.object();
    if (c.get<Food_Source>()) return;
    // An insect's record is an Ant_Brain as well, so the second test is what keeps insects from
    // attacking each other.
    if (c.get<Ant_Brain>() && !c.get<Insect_Brain>()) {
        ant_brain->Detect_enemy(c);
    } else if (Player_Brain* player = c.get_in_parent<Player_Brain>()) {
        // The collider may sit on a child of the player's ant. The object holding the Player_Brain
        // is passed on, because perform_attack looks for that component on the enemy itself.
        ant_brain->Detect_enemy(player->object());
    }
}

// May be called repeatedly: is_dead lets only the first call through, so a kill is counted once. A
// friendly insect is left out of the spawner's numbers but still enters the colony's counter.
void Insect_Brain::Die() {
    if (is_dead) return;
    is_dead = true;
    if (animator) animator->animate_string = "die";
    is_updating = false;
    if (!is_friendly)
        if (Spawner* s = spawner_object.get()) {
            s->current_N -= 1;
            s->killed_insects += 1;
        }
    if (AntColony* c = colony.get())
        if (insect_kind >= 0 && insect_kind < AntColony::killed_insect_kinds)
            c->killed_insect[static_cast<std::size_t>(insect_kind)] += 1;
    engine().log().info("Die");
    // The body lies still, and ants stop biting it: their fights end on a disabled record.
    if (NavAgent* agent = nav_agent.get()) agent->set_enabled(false);
    set_enabled(false);
    // Three outcomes: an insect that is no ant becomes a load after load_delay, an enemy ant with
    // is_protein_direct becomes protein now, and another enemy ant gets no conversion here.
    if (!is_ant) {
        start_routine(became_food());
    } else if (is_protein_direct) {
        become_protein();
    }
}

Routine Insect_Brain::became_food() {
    co_await fm::wait(load_delay);  // not the record's own wait state
    // The reference is read only after the wait, since the load may have gone in the meantime.
    if (Carrying_Object* load = carrying_object.get()) load->became_food_source();
}

// Turns the body into a physics object: the load and the agent go, gravity takes over, and the box
// that start switched off gives it a shape again. The record destroys itself as the last step, so
// nothing after that may use it.
void Insect_Brain::become_protein() {
    SceneObject& body = object();
    if (Carrying_Object* load = carrying_object.get()) scene().destroy(*load);
    if (NavAgent* agent = nav_agent.get()) scene().destroy(*agent);
    Rigidbody& rb = body.get<Rigidbody>() ? *body.get<Rigidbody>() : body.add<Rigidbody>();
    rb.set_use_gravity(true);
    rb.set_kinematic(false);
    rb.set_freeze_rotation(true);  // lies where it fell, as a dead ant does
    engine().log().info("food_insect");
    make_protein_body(body, img, colony);
    if (auto* box = body.get<BoxCollider>()) box->set_enabled(true);
    scene().destroy(*this);
}

// Holding pauses update before it reaches the state machine, the needs and the health check. state
// and state_list stay as they are, so relase_taken lets the insect carry on with the plan it had.
void Insect_Brain::is_taken() {
    is_updating = false;
    is_took = true;
}

void Insect_Brain::relase_taken() {
    is_updating = true;
    is_took = false;
}

}  // namespace fm
