/*
 * Runs an agent's plan, a queue of state codes whose operands lie in separate fields and lists.
 * The queueing methods append a code and store its operands; update() then works on the current
 * state each frame, and update_state() takes the next code when one is done. An empty queue frees
 * the agent and asks its Ant_Behaviour for a new plan. What enters the trigger volume and the
 * orders from outside go to that same component, which answers through the queueing methods.
 * set_up() has to run first, because without an ant_core no state is carried out.
 */
#include "agents/ant_brain.hpp"

#include "agents/ant_behaviour.hpp"
#include "agents/ant_core.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/log.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "nest/dirt_block.hpp"
#include "player/info.hpp"
#include "player/player_brain.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/insect_body_part.hpp"
#include "world/pheromon.hpp"

namespace fm {

namespace {

// Where ST_GO_TO_NEST walks: a fixed point on the home chamber's floor.
constexpr Vec3 nest_point{468.92f, 121.207f, -11.495f};
constexpr int navmesh_retries = 11;
constexpr float navmesh_search_radius = 100.0f;

// The queue must not be empty. The value is copied out first because erase() invalidates the
// reference to the front.
template <class T>
T pop_front(std::vector<T>& q) {
    T v = q.front();
    q.erase(q.begin());
    return v;
}

}  // namespace

Ant_Brain::Ant_Brain() = default;
Ant_Brain::Ant_Brain(const Ant_Brain&) = default;
Ant_Brain::~Ant_Brain() = default;

std::unique_ptr<AntCore> Ant_Brain::make_core() {
    return std::make_unique<AntCore>(nav_agent, animator, terrain, &object(), colony, render_obj);
}

void Ant_Brain::start() { set_up(); }

// The order matters: placing the agent needs the nav_agent that find_body_parts() looks up, and
// the reaction component gets a record whose core already exists.
void Ant_Brain::set_up() {
    find_body_parts();
    join_reaction_component();
    place_on_navmesh();
    arm_timers();
}

void Ant_Brain::find_body_parts() {
    SceneObject& body = object();
    nav_agent = body.get<NavAgent>();
    collider = body.get<CapsuleCollider>();
    if (!animator) animator = body.get<Animator_Object>();
    // Made last, since make_core() hands over nav_agent and animator as they stand at this moment.
    ant_core.reset(make_core());
}

void Ant_Brain::join_reaction_component() {
    ant_brain = object().get<Ant_Behaviour>();
    if (ant_brain) ant_brain->init_ant_brain(*this);
}

// Switches the agent off and on, up to 11 times, until it reports that it is on the mesh. Returns
// false for a body without an agent.
bool Ant_Brain::retry_navmesh() {
    NavAgent* agent = nav_agent.get();
    if (!agent) return false;
    for (int i = 0; i < navmesh_retries && !agent->is_on_navmesh(); ++i) {
        agent->set_enabled(false);
        agent->set_enabled(true);
    }
    return agent->is_on_navmesh();
}

void Ant_Brain::arm_timers() {
    update_params_timer = update_params_time;
    pheromon_timer = pheromon_time;
    cast_change_timer = cast_change_time;
    eat_timer = eat_time;
    release_timer = release_time;
    grab_object_timer = grab_object_time;
}

void Ant_Brain::place_on_navmesh() {
    if (!nav_agent || retry_navmesh()) return;
    NavMeshWorld* world = scene().system<NavMeshWorld>();
    // A mesh still being built places the agent itself once it is ready.
    if (world && !world->is_ready()) return;
    // Tries the nearest mesh point within 100 units, then the nest entrance; with neither, the ant
    // stays where it is.
    const std::optional<Vec3> nearest =
        world ? world->sample_position(transform().position(), navmesh_search_radius) : std::nullopt;
    if (nearest) {
        transform().set_position(*nearest);
    } else if (colony && colony->nest_entrance) {
        transform().set_position(colony->nest_entrance->transform().position());
    }
}

void Ant_Brain::update(float dt) {
    // Die() clears is_updating, which ends states, timers and ageing at once.
    if (!is_updating) {
        if (ant_core) test = ant_core->state_attack;
        return;
    }
    execute_state(dt);
    after_state(dt);
}

// Each depth reads only what the depth before asked for: a read of anything else would wait.
void Ant_Brain::prefetch(int depth) const {
    if (depth == 0) {
        prefetch_memory(this, sizeof(Ant_Brain));
    } else if (depth == 1) {
        prefetch_memory(&object(), sizeof(SceneObject));  // its scene (for the clock) and its pose
        if (const AntCore* core = ant_core.get()) prefetch_memory(core, sizeof(AntCore));
        nav_agent.prefetch_slot();
        collider.prefetch_slot();
        animator.prefetch_slot();
    } else {
        nav_agent.prefetch_target(sizeof(NavAgent));
        collider.prefetch_target(sizeof(Component));
        animator.prefetch_target(sizeof(Animator_Object));
    }
}

void Ant_Brain::after_state(float dt) {
    if (is_pheromon_set) {
        pheromon_timer -= dt;
        // The first marker comes after the time given to start_pheromon_creater(), later ones
        // every pheromon_time. The timer stands still while the trail is off.
        if (pheromon_timer <= 0.0f) {
            if (current_destiantion_object) {
                if (ant_core)
                    ant_core->set_pheromon(pheromon, transform().position(), current_destiantion_object,
                                           pheromon_time);
                pheromon_timer = pheromon_time;
            } else {
                is_pheromon_set = false;
            }
        }
    }
    cast_change_timer -= dt;
    if (cast_change_timer <= 0.0f) {
        decide_to_change_cast();
        cast_change_timer = cast_change_time;
    }
    update_params();
    // Set anew each frame, so the collider is off as long as something is held and comes back by
    // itself once current_object_in_mandibula is cleared.
    if (CapsuleCollider* c = collider.get()) c->set_enabled(!current_object_in_mandibula);
    if (ant_core) test = ant_core->state_attack;
}

// The result is the core's arrival flag, which outlives the call; update_state() clears it so that
// the next walk does not count as finished before it starts. ant_core must exist, which
// execute_state() checks before its first use.
bool Ant_Brain::navigate(const Vec3& target, float min_dist, bool with_agent, bool is_player) {
    ant_core->navigate_to_postion(target, min_dist, with_agent, is_player, engine().time().delta());
    return ant_core->is_at_destiantion;
}

void Ant_Brain::stop_agent() {
    if (NavAgent* agent = nav_agent.get(); agent && agent->enabled()) agent->is_stopped = true;
}

void Ant_Brain::take_into_mandibles(SceneObject* obj) { ant_core->take_object(obj, mandidel_transform.get()); }

// Does one frame's work of the current state. A case calls next() when its work is done; until
// then the same case runs again next frame. Patrolling and following with follow_loop have no such
// end of their own. Timed cases set their timer back to its default on leaving.
void Ant_Brain::execute_state(float dt) {
    if (!ant_core) return;
    AntCore& core = *ant_core;
    switch (state) {
        case ST_STOP:
            core.perfom_stop();
            next();
            break;
        case ST_WAIT:
            timer -= dt;
            if (timer <= 0.0f) {
                core.perfom_stop();
                core.update_roation(transform().forward(), dt);
                next();
                timer = idle_time;
            }
            break;
        case ST_WALK_AROUND:
            // Walking around makes the ant receptive again: is_looking had shut out everything in
            // on_trigger_enter(), follow_pheromon the markers.
            is_looking = false;
            follow_pheromon = false;
            if (caste == CASTE_SCOUT) {
                core.perfom_walk(dt);
                if (core.walked) next();
            } else if (caste == CASTE_NEST_WORKER) {
                is_At = false;
                if (navigate(current_destination, 4.0f)) {
                    is_At = true;
                    // Chosen before moving on, so a second walk-around in the queue already leads
                    // to a new chamber.
                    current_destination = pick_nest_chamber();
                    next();
                }
            }
            break;
        case ST_GO_TO:
            // An entry without a destination ends at once and restores the default distance of 10.
            if (destiantion_list.empty()) {
                naviagte_distance = 10.0f;
                next();
                break;
            }
            if (!navigate_dist_list.empty()) naviagte_distance = navigate_dist_list.front();
            if (navigate(destiantion_list.front(), naviagte_distance)) {
                naviagte_distance = 10.0f;
                // Position and distance are a pair at the front of two lists and stay there until
                // arrival. Both are dropped before next(), since moving on may bring a new plan
                // with destinations of its own, whose first would otherwise be lost.
                destiantion_list.erase(destiantion_list.begin());
                if (!navigate_dist_list.empty()) navigate_dist_list.erase(navigate_dist_list.begin());
                next();
            }
            break;
        case ST_GO_TO_OBJECT: {
            SceneObject* target_object = current_destiantion_object.get();
            if (!target_object) {  // the object is gone: the state cannot go on
                next();
                break;
            }
            // Read again every frame, so the walk keeps up with a moving target, unlike ST_GO_TO
            // with its fixed point.
            Vec3 target = target_object->transform().position() + base_offset;
            if (follow_loop) {
                // Followers head for a spot in front of the target: at (10, 0, 10) facing (0, 0,
                // 1), with no offset, that is (10, 0, 13).
                target += target_object->transform().forward() * 3.0f;
                navigate(target, minimal_distance_to_living_object, true,
                         target_object->get<Player_Brain>() != nullptr);
            } else if (navigate(target, minimal_distance_to_living_object)) {
                base_offset = Vec3{0.0f};
                minimal_distance_to_living_object = 16.0f;
                next();
            }
            break;
        }
        case ST_EAT:
            eat_timer -= dt;
            core.perfom_eat();
            if (SceneObject* source = current_food_source.get()) {
                const Vec3 s = source->transform().position();
                // Aiming at the ant's own height turns the body without tilting it.
                transform().look_at({s.x, transform().position().y, s.z});
            }
            if (eat_timer <= 0.0f) {
                core.perfom_stop();
                state = ST_TAKE_PIECE;  // straight on, without taking a queue entry
                grab_object_timer = grab_object_time;
                eat_timer = eat_time;
            }
            break;
        case ST_ATTACK_ENEMY:
            core.perform_attack(current_enemy.get(), dt);
            if (core.enemy_is_defeted) {
                next();
                set_velocity(normal_speed);
            }
            break;
        case ST_TAKE_PIECE:
            core.perfom_grab();
            if (SceneObject* source = current_food_source.get()) {
                if (auto* food = source->get<Food_Source>()) {
                    food->eat_piece();
                    if (food->food_piece) {
                        // The food's piece is a template: each ant carries a fresh copy, switched
                        // on here. If the source is gone or has no template, the state ends with
                        // nothing taken.
                        SceneObject& piece = scene().instantiate(*food->food_piece);
                        piece.set_active(true);
                        current_object_in_mandibula = &piece;
                        take_into_mandibles(&piece);
                    }
                }
            }
            next();
            break;
        case ST_RELEASE:
            core.perfom_grab();
            release_timer -= dt;
            if (release_timer <= 0.0f) {
                core.release_object(current_object_in_mandibula.get());
                // An empty reference is also what lets after_state() switch the collider back on.
                current_object_in_mandibula = nullptr;
                release_timer = release_time;
                next();
            }
            break;
        case ST_GO_TO_NEST:
            if (navigate(nest_point, 16.0f)) next();
            break;
        case ST_LOOK:
            look_at_time -= dt;
            if (look_at_time <= 0.0f) {
                core.perfom_stop();
                next();
            }
            break;
        case ST_TRAIL_ON:
            is_pheromon_set = true;
            next();
            break;
        case ST_TRAIL_OFF:
            is_pheromon_set = false;
            next();
            break;
        case ST_FEED_LARVA:
            if (SceneObject* larva = current_feed_target.get())
                if (auto* l = larva->get<Larva_Brain>()) l->get_feed(1.0f);
            next();
            break;
        case ST_PATROL:
            // The arrival distance shrinks with a small range, or points inside it would count as
            // reached too early: a range of 20 gives 6, a range of 5 gives 3.
            if (navigate(current_destination, current_range > 6.0f ? 6.0f : current_range - 2.0f)) {
                current_destination = pick_dest_in_area(current_range, current_center_pos);
                // The state stays the same, so update_state() does not clear the core's arrival;
                // it is done here, or the new point would be taken as reached.
                core.is_at_destiantion = false;
                core.state_naviagte = 0;
            }
            break;
        case ST_FOLLOW_CARRIER: {
            Carrying_Object* carrier = carryer.get();
            // Ends when the carrier is gone or has put its load down.
            if (!carrier || !carrier->is_carring) {
                carryer = nullptr;
                next();
                break;
            }
            if (NavAgent* agent = nav_agent.get()) agent->set_enabled(false);
            const NavAgent* carrier_agent = carrier->nav_agent.get();
            const Vec3 cp = carrier->transform().position();
            const Vec3 steering = carrier_agent ? carrier_agent->steering_target() : cp;
            // The vector runs from the steering target back to the carrier, against the direction
            // of travel: a carrier at x = 10 steering to x = 15 gives -5.
            core.update_roation(cp - steering, dt);
            core.animate("walk");
            break;
        }
        case ST_CHARGE:
            // All levels stop at 1. Health gains a fixed 0.3 whatever the amount, so 0.5 becomes
            // 0.8 and 0.8 becomes 1.
            if (charge_enegy_level_too) enegy_level = std::min(enegy_level + amount, 1.0f);
            power_level = std::min(power_level + amount, 1.0f);
            health_level = std::min(health_level + 0.3f, 1.0f);
            next();
            break;
        case ST_SLEEP:
            is_looking = false;
            sleep_timer -= dt;
            core.perfom_stop();
            core.update_roation(transform().forward(), dt);
            if (sleep_timer <= 0.0f) {
                core.perfom_stop();
                core.update_roation(transform().forward(), dt);
                sleep_timer = sleep_time;
                next();
            }
            break;
        case ST_TURN_TO:
            sleep_timer -= dt;
            if (look_at_object) core.update_roation(look_at_object->transform().position() - transform().position(), dt);
            core.animate("idle");
            if (sleep_timer <= 0.0f) {
                core.perfom_stop();
                sleep_timer = sleep_time;
                next();
            }
            break;
        case ST_FEED_OTHER:
            // The time covers the approach too: when it is up the state ends, whether the ant has
            // arrived or not.
            sleep_timer -= dt;
            if (!follow_loop) {
                SceneObject* other = current_destiantion_object.get();
                if (core.is_at_destiantion) {
                    if (other) core.update_roation(other->transform().position() - transform().position(), dt);
                    core.animate("eat");
                } else if (other) {
                    navigate(other->transform().position() + base_offset, 1.0f);
                }
            }
            if (sleep_timer <= 0.0f) {
                base_offset = Vec3{0.0f};
                minimal_distance_to_living_object = 16.0f;
                core.perfom_stop();
                sleep_timer = sleep_time;
                next();
            }
            break;
        case ST_DIG: {
            sleep_timer -= dt;
            core.perfom_stop();
            stop_agent();
            core.animate("attack");
            // Until the time is up the ant only plays the digging motion; the block is touched
            // once, in the last frame. If it has gone by then, the ant moves on empty-handed.
            if (sleep_timer > 0.0f) break;
            core.perfom_stop();
            DirtBlock* block = grub_object ? grub_object->get<DirtBlock>() : nullptr;
            if (block) {
                const Ref<SceneObject> dirt = block->dirt_pice;  // the block may go on this step
                block->grub();
                if (dirt) {
                    SceneObject& piece = scene().instantiate(*dirt);
                    piece.set_active(true);
                    current_object_in_mandibula = &piece;
                    take_into_mandibles(&piece);
                }
            }
            sleep_timer = sleep_time;
            next();
            break;
        }
        case ST_LAY_EGG:
            core.animate("attack0");
            egg_timer -= dt;
            if (egg_timer <= 0.0f) {
                if (!is_male) core.lay_eeg(egg, abdomen.get());
                egg_timer = 10.0f;
                // Charged for a male as well, though no egg is laid. The level may fall below 0
                // here; update_params() brings it back to 0.
                enegy_level -= 0.2f;
                next();
            }
            break;
        case ST_GRAB:
            core.perfom_grab();
            grab_object_timer -= dt;
            if (grab_object_timer <= 0.0f) {
                take_into_mandibles(current_object_in_mandibula.get());
                grab_object_timer = grab_object_time;
                next();
            }
            break;
        case ST_GRAB_FOOD:
            core.perfom_grab();
            grab_object_timer -= dt;
            if (grab_object_timer <= 0.0f) {
                if (!grab_object_list.empty()) {
                    // Unlike ST_GRAB, the object counts as held only from here on. Each
                    // ST_GRAB_FOOD entry takes one object, in the order grab_food() was called.
                    current_object_in_mandibula = pop_front(grab_object_list);
                    take_into_mandibles(current_object_in_mandibula.get());
                }
                grab_object_timer = grab_object_time;
                next();
            }
            break;
        case ST_RELEASE_REMOVE:
            core.perfom_grab();
            release_timer -= dt;
            if (release_timer <= 0.0f) {
                if (SceneObject* held = current_object_in_mandibula.get()) {
                    // Struck from the colony's food while the object still exists, then freed from
                    // the jaws, then destroyed.
                    if (colony) colony->remove_food_from_colony(held);
                    core.release_object(held);
                    scene().destroy(*held);
                }
                current_object_in_mandibula = nullptr;
                release_timer = release_time;
                next();
            }
            break;
        default:  // unassigned codes do nothing until a plan replaces them
            break;
    }
}

// What enters the trigger volume: the first rule that matches decides.
void Ant_Brain::on_trigger_enter(Collider& entering) {
    if (is_looking) return;
    Collider* c = &entering;
    const Insect_Body_Part* limb = entering.object().get<Insect_Body_Part>();
    // A limb stands for its whole insect.
    if (limb && limb->insect_main_body)
        if (Collider* main = limb->insect_main_body->get<Collider>()) c = main;
    SceneObject& other = c->object();
    // Food is tested before insects, so an object that has both components is treated as food.
    if (auto* source = other.get<Food_Source>()) {
        if (ant_brain) ant_brain->See_food(*source);
        return;
    }
    if (const Insect_Brain* insect = other.get<Insect_Brain>()) {
        const Carrying_Object* load = other.get<Carrying_Object>();
        const bool tick = load && load->animator && load->animator->object().name() == "Insect Tick FBX";
        // A disabled insect or a tick gets no reaction, but it still ends the search, so the later
        // rules do not see it.
        if (insect->enabled() && !tick && ant_brain) ant_brain->Detect_enemy(other);
        return;
    }
    if (Carrying_Object* load = other.get<Carrying_Object>()) {
        if (is_busy()) return;
        carrying_food_to_nest(other);
        if (colony) load->ant_for_carrying_approches(&object(), colony->nest_entrance_pos);
        return;
    }
    if (Pheromon* marker = other.get<Pheromon>(); marker && !follow_pheromon) {
        if (ant_brain) ant_brain->Detect_pheromon(*marker);
        return;
    }
    if (other.get<Player_Brain>()) return;
    // Matters only when the insect's main body has no collider: otherwise `other` is already that
    // body and its food was tested above.
    if (limb && limb->insect_main_body) {
        if (auto* source = limb->insect_main_body->get<Food_Source>()) {
            if (ant_brain) ant_brain->See_food(*source);
            return;
        }
    }
    const Grabable_Object* g = other.get<Grabable_Object>();
    const Vec3 p = transform().position();
    if (!other.compare_tag("obj")) {
        // Loose objects other than dirt are picked up only within z > 20 and x from 20 to 980; the
        // dirt rule below works in the strip outside it.
        if (!is_busy() && !current_object_in_mandibula && g && !g->is_reservated && g->type != "dirt" && p.z > 20.0f &&
            p.x >= 20.0f && p.x <= 980.0f) {
            // Has to come before get_grabbale_object(), which marks the new object as held:
            // reset_brain() destroys whatever is held.
            reset_brain();
            stop();
            get_grabbale_object(&other);
            if (colony && colony->protein_chamber) go_to(colony->protein_chamber->transform().position(), 10.0f);
            release_mandibuale();
        }
        return;
    }
    const bool is_queen = dynamic_cast<const Ant_Queen_Brain*>(this) != nullptr;
    if (g && !g->is_reservated && g->type == "dirt" && !is_queen && (p.z < 20.0f || p.x <= 20.0f || p.x >= 980.0f) &&
        ant_brain)
        ant_brain->see_dirt_piece(other);
}

// Ages the ant once per interval, not per frame. A scout loses 0.1 to 1 of the energy step, others
// 0.02 to 0.3, so work outside costs more. The health check follows the loss and sees the new
// levels. The random half unit added to or taken from the interval spreads the ants' checks over
// different frames.
void Ant_Brain::update_params() {
    update_params_timer -= engine().time().delta();
    if (update_params_timer > 0.0f) return;
    Random& random = engine().random();
    const float r = caste == CASTE_SCOUT ? random.range(0.1f, 1.0f) : random.range(0.02f, 0.3f);
    enegy_level = std::max(enegy_level - enegy_loss_per_intervall * r, 0.0f);
    power_level = std::max(power_level - power_loss_per_intervall, 0.0f);
    if (ant_brain) ant_brain->check_health_params();
    update_params_timer = update_params_time + random.range(-0.5f, 0.5f);
}

// Takes the next code and ignores its argument. When the queue is empty, caste_vgl is freed before
// Idle(), because Ant_Behaviour::Idle() lets a nest worker sleep only if it is free.
void Ant_Brain::update_state(std::int32_t /*st*/) {
    if (!state_list.empty()) {
        state = pop_front(state_list);
    } else {
        caste_vgl = VGL_FREE;
        Idle();
        // The fresh plan's first step runs now and once more when it is taken from the queue.
        if (!state_list.empty()) state = state_list.front();
    }
    if (ant_core) {
        ant_core->is_at_destiantion = false;
        ant_core->state_naviagte = 0;
    }
}

// Nothing dies here: health may go below 0, and the next check_health_params() decides, at 0.1 for
// a scout and -0.1 for a queen.
void Ant_Brain::recieve_damage(float damage) { health_level -= damage; }

// Turns the ant into a piece of food. Updating stops, the navigation agent goes so that it no
// longer steers the body, and a rigid body takes over, added if there is none. Only components are
// destroyed; the scene object stays as the carcass.
void Ant_Brain::Die() {
    is_updating = false;
    is_dead = true;
    if (animator) animator->animate_string = "die";
    Log& log = engine().log();
    log.info("died");
    SceneObject& body = object();
    if (NavAgent* agent = nav_agent.get()) scene().destroy(*agent);
    Rigidbody& rb = body.get<Rigidbody>() ? *body.get<Rigidbody>() : body.add<Rigidbody>();
    // The collider is off while the ant holds something; a body without it would fall through
    // the ground.
    if (CapsuleCollider* c = collider.get()) c->set_enabled(true);
    transform().set_position(transform().position() + Vec3{0.0f, 3.0f, 0.0f});
    rb.set_freeze_rotation(true);
    rb.set_velocity(Vec3{0.0f});
    log.info("food_insect");
    make_protein_body(body, icon, colony);
    // From now on a loose piece of protein, on the layer of the other pieces: ants pass living
    // nest mates unseen, but their senses meet what lies there to be carried home.
    body.set_layer(layers::default_layer);
    scene().destroy(*this);
}

// Looks at what is still to come, not at the current step: an ant on the last state of its plan
// has an empty queue and counts as free, even in a fight. That is why many plans end with Idle(),
// whose appended walk keeps them protected to the last real step.
bool Ant_Brain::is_busy() const { return !state_list.empty() && state != ST_WALK_AROUND; }

// The agent and the core each hold a speed; both are set here so that they agree.
void Ant_Brain::set_velocity(float v) {
    if (NavAgent* agent = nav_agent.get()) agent->speed = v;
    if (ant_core) ant_core->v = v;
}

void Ant_Brain::update_limits() {
    if (ant_core) ant_core->update_area_boundary_params();
}

// Scales the body and keeps its reach in step. With mandibles 2 units out, going from scale 1 to
// 1.5 puts them 3 out, so min_attack_dist grows by 1 and the agent's radius by half. The radius
// follows the x scale alone, and a current x scale of 0 leaves it unchanged.
void Ant_Brain::set_body_scale(const Vec3& scale) {
    // How far in front of the body's centre the mandibles are.
    auto mandibles_out = [this] {
        const SceneObject* m = mandidel_transform.get();
        if (!m) return 0.0f;
        const Vec3 d = m->transform().position() - transform().position();
        return glm::length(Vec2{d.x, d.z});
    };
    const float before = mandibles_out();
    const float grown = transform().local_scale().x > 0.0f ? scale.x / transform().local_scale().x : 1.0f;
    transform().set_local_scale(scale);
    min_attack_dist += mandibles_out() - before;
    // A bigger body also takes more room among the others.
    if (NavAgent* agent = object().get<NavAgent>()) agent->radius *= grown;
}

void Ant_Brain::stop() {
    state_list.clear();
    destiantion_list.clear();
    navigate_dist_list.clear();
    // Queued before update_state(), which therefore finds an entry and does not call Idle().
    // Idle() may itself call stop(), so with an empty queue the two would call each other without
    // end.
    state_list.push_back(ST_STOP);
    update_state(state);
}

// Destroys what is held instead of dropping it, and sets ST_STOP directly, so the next frame halts
// the ant and then goes on to whatever was queued since. destiantion_list is left alone; a plan
// with new walks needs stop() as well.
void Ant_Brain::reset_brain() {
    is_pheromon_set = false;
    if (SceneObject* held = current_object_in_mandibula.get()) scene().destroy(*held);
    current_object_in_mandibula = nullptr;
    state = ST_STOP;
    state_list.clear();
}

void Ant_Brain::Idle() {
    if (CapsuleCollider* c = collider.get()) c->set_enabled(true);
    timer = 0.3f;
    if (ant_brain) ant_brain->Idle();
    // Gives the next walk-around its target; a scout's walk does not use this field.
    if (caste == CASTE_NEST_WORKER) current_destination = pick_nest_chamber();
}

void Ant_Brain::wait(float wait_time) {
    timer = wait_time;
    state_list.push_back(ST_WAIT);
}

void Ant_Brain::walk_around() { state_list.push_back(ST_WALK_AROUND); }

// The distance says how near counts as arrived. One position, one distance and one code go in
// together, so the nth ST_GO_TO in the queue finds its own pair at the front of the lists.
void Ant_Brain::go_to(const Vec3& pos, float dist) {
    destiantion_list.push_back(pos);
    navigate_dist_list.push_back(dist);
    state_list.push_back(ST_GO_TO);
}

void Ant_Brain::go_to_nest_chamber(int /*i*/) {
    if (const SceneObject* p = scene().find("player")) current_destination = p->transform().position();
    state_list.push_back(ST_GO_TO);
}

void Ant_Brain::go_to_living_object(const Ref<SceneObject>& obj, float d) { go_to_living_object(obj, d, Vec3{0.0f}); }

// Target, offset and distance are single fields, not lists, so a plan can hold one such walk; a
// second call changes the first as well. The pheromone trail uses the same target field.
void Ant_Brain::go_to_living_object(const Ref<SceneObject>& obj, float d, const Vec3& offset) {
    current_destiantion_object = obj;
    base_offset = offset;
    minimal_distance_to_living_object = d;
    state_list.push_back(ST_GO_TO_OBJECT);
}

// One code covers two states: ST_EAT goes straight on to ST_TAKE_PIECE without a queue entry.
void Ant_Brain::eat_take_food(SceneObject* food_souce) {
    current_food_source = food_souce;
    eat_timer = eat_time;
    state_list.push_back(ST_EAT);
}

void Ant_Brain::attack_enemy(const Ref<SceneObject>& enemy) {
    current_enemy = enemy;
    state_list.push_back(ST_ATTACK_ENEMY);
}

void Ant_Brain::grab_object(const Ref<SceneObject>& obj) {
    current_destiantion_object = obj;
    grab_object_timer = grab_object_time;
    state_list.push_back(ST_TAKE_PIECE);
}

void Ant_Brain::release_mandibuale() {
    release_timer = release_time;
    state_list.push_back(ST_RELEASE);
}

void Ant_Brain::go_to_nest() { state_list.push_back(ST_GO_TO_NEST); }

// The point is not used: the ant merely pauses for the given time.
void Ant_Brain::Look_at_point(const Vec3& /*point*/, float dt) {
    look_at_time = dt;
    state_list.push_back(ST_LOOK);
}

void Ant_Brain::start_pheromon_creater(float phero_timer) {
    pheromon_timer = phero_timer;
    state_list.push_back(ST_TRAIL_ON);
}

void Ant_Brain::stop_pheromon_creater() { state_list.push_back(ST_TRAIL_OFF); }

void Ant_Brain::feed(const Ref<SceneObject>& obj) {
    current_feed_target = obj;
    state_list.push_back(ST_FEED_LARVA);
}

// The first goal is picked now, the later ones on each arrival, all around the same centre.
void Ant_Brain::partrol(float range, const Vec3& pos) {
    current_center_pos = pos;
    current_range = range;
    current_destination = pick_dest_in_area(range, pos);
    state_list.push_back(ST_PATROL);
}

void Ant_Brain::charge(float charge_amount, bool engy) {
    amount = charge_amount;
    charge_enegy_level_too = engy;
    state_list.push_back(ST_CHARGE);
}

// sleep_timer is shared with turning, feeding another and digging, and is set when the step is
// queued. If a plan queues two of these, the last duration applies to the first to run, and the
// next one gets the default sleep_time.
void Ant_Brain::Sleep(float duration) {
    sleep_timer = duration;
    state_list.push_back(ST_SLEEP);
}

void Ant_Brain::turn_to(const Ref<SceneObject>& other, float duration) {
    look_at_object = other;
    sleep_timer = duration;
    state_list.push_back(ST_TURN_TO);
}

void Ant_Brain::feed_other_ant(const Ref<SceneObject>& destiantion_object, float d, const Vec3& offset,
                               float duartion) {
    current_destiantion_object = destiantion_object;
    base_offset = offset;
    minimal_distance_to_living_object = d;
    sleep_timer = duartion;
    state_list.push_back(ST_FEED_OTHER);
}

void Ant_Brain::grub(const Ref<SceneObject>& block, float duration) {
    sleep_timer = duration;
    grub_object = block;
    state_list.push_back(ST_DIG);
}

void Ant_Brain::lay_egg(float dt, float size) {
    // The message goes out when the egg is planned, not when it is laid.
    if (msg_system) msg_system->Add_new_Message(2);
    egg_timer = dt;
    egg_size = size;
    state_list.push_back(ST_LAY_EGG);
}

// The object counts as held from this call on, even if a walk to it is queued first: the collider
// goes off now, and a reset_brain() on the way destroys it.
void Ant_Brain::get_grabbale_object(const Ref<SceneObject>& obj) {
    current_object_in_mandibula = obj;
    grab_object_timer = grab_object_time;
    state_list.push_back(ST_GRAB);
}

// The object waits in a list of its own until ST_GRAB_FOOD runs, so the walk before it is made
// with empty jaws.
void Ant_Brain::grab_food(const Ref<SceneObject>& obj) {
    grab_object_list.push_back(obj);
    grab_object_timer = grab_object_time;
    state_list.push_back(ST_GRAB_FOOD);
}

void Ant_Brain::release_mandibuale_and_remove() {
    release_timer = release_time;
    state_list.push_back(ST_RELEASE_REMOVE);
}

void Ant_Brain::interrupt_turn_to(const Ref<SceneObject>& other, float duration) {
    reset_brain();
    stop();
    caste_vgl = VGL_ON_TASK;
    look_at_object = other;
    sleep_timer = duration;
    state_list.insert(state_list.begin(), ST_TURN_TO);
}

// Uses stop() alone, so the ant brings along what it is holding.
void Ant_Brain::interuppt_and_go_to(const SceneObject& place) {
    caste_vgl = VGL_ON_TASK;
    naviagte_distance = 0.4f;
    stop();
    go_to(place.transform().position(), 0.4f);
}

void Ant_Brain::carrying_food_to_nest(SceneObject& other) {
    carryer = other.get<Carrying_Object>();
    if (Carrying_Object* carrier = carryer.get()) {
        stop();
        const std::size_t n = carrier->carryier_ant.size();
        // Takes the slot of the newest carrier: with three ants listed it is index 2. The test for
        // n > 0 comes first because n - 1 would wrap round to a huge number. Without a slot the
        // ant just goes back to idling.
        if (n > 0 && n - 1 < carrier->carryier_transform.size() && carrier->carryier_transform[n - 1]) {
            go_to_living_object(carrier->carryier_transform[n - 1], 1.0f);
            state_list.push_back(ST_FOLLOW_CARRIER);
            if (colony) go_to(colony->nest_entrance_pos, 10.0f);
        }
    }
    Idle();
}

// Like the calls below that pass on an order, this does nothing without a reaction component or
// when the object it needs is gone.
void Ant_Brain::call_to_feed(const Ref<SceneObject>& obj) {
    if (ant_brain && obj) ant_brain->call_to_feed(*obj);
}

void Ant_Brain::feed_queen() {
    if (ant_brain) ant_brain->call_to_feedqueen();
}

void Ant_Brain::call_to_larav_transport(const Ref<SceneObject>& larva) {
    if (ant_brain && larva) ant_brain->call_to_transport_larva(*larva);
}

void Ant_Brain::call_for_partrol(float range, const Vec3& pos) {
    if (ant_brain) ant_brain->Recive_Order_to_Partrol(range, pos);
}

void Ant_Brain::is_called_to_follow_player(const Ref<SceneObject>& player_object) {
    if (ant_brain && player_object) ant_brain->follow_player(*player_object);
}

void Ant_Brain::is_called_to_feed_player(const Ref<SceneObject>& player_object) {
    if (ant_brain && player_object) ant_brain->feed_player(*player_object);
}

void Ant_Brain::take_dirt(const Ref<SceneObject>& dirt) {
    if (ant_brain && dirt) ant_brain->take_dirt_out(*dirt);
}

void Ant_Brain::sort_nest_chambers(const Ref<SceneObject>& food, const Vec3& pos) {
    if (ant_brain && food) ant_brain->call_to_transport_food(*food, pos);
}

void Ant_Brain::go_for_digging(const Ref<SceneObject>& obj, const Ref<SceneObject>& pos) {
    if (ant_brain && obj) ant_brain->dig(*obj, pos.get());
}

// Clearing follow_loop lets a running ST_GO_TO_OBJECT end on arrival, after which the queue goes
// on. The speed set by follow_player() is taken back here.
void Ant_Brain::unfollow(const Ref<SceneObject>& /*player_object*/) {
    follow_loop = false;
    is_following_player = false;
    set_velocity(normal_speed);
}

// Enters the ant in the colony list for its role. Nothing looks for an earlier entry, so a second
// call lists it again. Scouts return early, as they need no chamber to walk to. Without a colony
// only the caste is stored.
void Ant_Brain::set_caste(std::int32_t i, std::int32_t sub_type) {
    caste = i;
    if (!colony) return;
    const Ref<Ant_Brain> self = this;
    bool in_nest_list = false;
    if (i == CASTE_SCOUT && sub_type == SUBTYPE_WORKER) {
        colony->fouragier_ant.push_back(self);
        return;
    }
    if (i == CASTE_NEST_WORKER && sub_type == SUBTYPE_WORKER) {
        colony->nest_ant.push_back(self);
        in_nest_list = true;
    } else if (sub_type == SUBTYPE_MALE) {
        colony->male_ant.push_back(self);
        in_nest_list = true;
    } else if (sub_type == SUBTYPE_QUEEN) {
        colony->queen_ant.push_back(self);
        in_nest_list = true;
    }
    if (in_nest_list) current_destination = pick_nest_chamber();
}

// A bool as second argument picks this overload. A queen given as true is not put on any list,
// while SUBTYPE_QUEEN enters her in queen_ant.
void Ant_Brain::set_caste(std::int32_t i, bool isqueen) {
    caste = i;
    if (isqueen) {
        if (i == CASTE_NEST_WORKER) current_destination = pick_nest_chamber();
        return;
    }
    if (!colony) return;
    if (i == CASTE_NEST_WORKER) {
        colony->nest_ant.push_back(this);
        current_destination = pick_nest_chamber();
    } else if (i == CASTE_SCOUT) {
        colony->fouragier_ant.push_back(this);
    }
}

void Ant_Brain::decide_to_change_cast() {
    if (ant_brain) ant_brain->decide_to_change_caste();
}

// Falls back step by step: without a colony the ant's own position, without chambers the entrance.
// The radius is not used.
Vec3 Ant_Brain::pick_nest_chamber(float /*radius*/) const {
    const AntColony* c = colony.get();
    if (!c) return transform().position();
    if (c->nest_chambers.empty())
        return c->nest_entrance ? c->nest_entrance->transform().position() : c->nest_entrance_pos;
    const int last = static_cast<int>(c->nest_chambers.size()) - 1;
    return c->nest_chambers[static_cast<std::size_t>(engine().random().range(0, last))];
}

// Picks from a square, not a circle: radius 10 around x = 100, z = 200 gives x from 90 to 110 and
// z from 190 to 210, with corners about 14 away. The height is that of the ground at the centre,
// or the ant's own when it stands in the border strip or there is no terrain.
Vec3 Ant_Brain::pick_dest_in_area(float radius, const Vec3& center_pos) const {
    Random& random = engine().random();
    const float u = random.range(-radius, radius);
    const float w = random.range(-radius, radius);
    const Vec3 own = transform().position();
    float y = own.y;
    if (!(own.z <= 10.0f || own.x <= 10.0f || own.z >= 980.0f) && terrain) y = terrain->sample_height(center_pos);
    return {center_pos.x + u, y, center_pos.z + w};
}

}  // namespace fm
