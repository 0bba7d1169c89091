/*
 * Turns what an ant perceives, or is ordered to do, into a plan queued on its Ant_Brain record. A
 * typical handler checks whether the ant may be interrupted, clears the old plan with take_over()
 * or stop(), queues walks and jaw work in running order and ends with Idle() so that something
 * follows. The walks and grabs run later, one state at a time, but a position given to go_to() is
 * fixed when the plan is made. init_ant_brain() has to supply the record before a handler can run.
 */
#include "agents/ant_behaviour.hpp"

#include "agents/ant_brain.hpp"
#include "agents/ant_core.hpp"
#include "agents/larva_brain.hpp"
#include "agents/nest_zone.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "player/player_brain.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"

namespace fm {

namespace {

Vec3 position_of(const Ref<SceneObject>& obj) { return obj ? obj->transform().position() : Vec3{0.0f}; }

void reserve(SceneObject& obj) {
    if (auto* g = obj.get<Grabable_Object>()) g->is_reservated = true;
}

}  // namespace

void Ant_Behaviour::init_ant_brain(Ant_Brain& record) { a = &record; }

// With caste_vgl at 10 it cannot equal a caste of 0 or 1, so an Idle() at the end of the plan only
// appends a walk instead of calling stop() and wiping the plan. reset_brain() destroys whatever is
// held, so it has to come before a new object is taken; stop() then clears the old destinations,
// which reset_brain() leaves.
void Ant_Behaviour::take_over() {
    a->caste_vgl = VGL_ON_TASK;
    a->reset_brain();
    a->stop();
}

// The entrance's forward is flattened but not stretched back to length 1: a level one gives 25
// units, while (0, 0.6, 0.8) gives 20. Without terrain the entrance's height is kept.
Vec3 Ant_Behaviour::dump_point() const {
    const AntColony* colony = a->colony.get();
    if (!colony) return transform().position();
    const Vec3 out = colony->nest_entrance ? colony->nest_entrance->transform().forward() : axis::forward;
    Vec3 p = colony->nest_entrance_pos + Vec3{out.x, 0.0f, out.z} * 25.0f;
    if (const Terrain* t = a->terrain.get()) p.y = t->sample_height(p);
    return p;
}

// Only finds the entry: the caller has to reserve it, or the next search returns the same piece.
// An entry without a Grabable_Object counts as free.
SceneObject* Ant_Behaviour::first_free_food(SceneObject* larva) const {
    AntColony* colony = a->colony.get();
    if (!colony) return nullptr;
    Larva_Brain* waiting = larva ? larva->get<Larva_Brain>() : nullptr;
    for (const Ref<SceneObject>& entry : colony->food) {
        SceneObject* food = entry.get();
        const Grabable_Object* g = food ? food->get<Grabable_Object>() : nullptr;
        if (food && !(g && g->is_reservated)) return food;
        if (waiting) waiting->is_waiting_for_ant = false;
    }
    return nullptr;
}

void Ant_Behaviour::Idle() {
    Ant_Brain& r = *a;
    // Both sides are 1 for a free nest worker; a scout (0) or an ant on task (10) takes the other
    // branch. So does the first call, which sets first_timer.
    if (r.caste == r.caste_vgl && first_timer) {
        Random& random = engine().random();
        const float u = random.range(0.0f, 1.0f);
        if (u <= 0.9f && in_nest_zone(transform().position())) {
            r.stop();
            r.Sleep(random.range(30.0f, 60.0f));
            r.walk_around();
        } else {
            r.walk_around();
        }
    } else {
        r.walk_around();
        first_timer = true;
    }
}

void Ant_Behaviour::walk_around_in_nest() {
    a->go_to(a->pick_nest_chamber(), 5.0f);
    a->Idle();
}

void Ant_Behaviour::See_food(Food_Source& food_souce) {
    Ant_Brain& r = *a;
    // An ant on a pheromone walk has a filled queue and counts as busy, yet food is what that walk
    // is for, so the two flags let it break off.
    if (r.is_busy() && !(look_for_pheromon || r.follow_pheromon)) return;
    look_for_pheromon = false;
    r.stop();
    SceneObject& source = food_souce.object();
    if (source.layer() == 13) r.go_to(source.transform().position(), 4.0f);
    r.enegy_level = 1.0f;
    r.eat_take_food(&source);
    r.start_pheromon_creater(4.0f);
    // The trail markers point at this object: after_state() drops them between the trail-on and
    // trail-off steps, which here enclose the walk home, and ends the trail early if the object is
    // gone.
    r.current_destiantion_object = &source;
    const Grabable_Object* piece = food_souce.food_piece ? food_souce.food_piece->get<Grabable_Object>() : nullptr;
    AntColony* colony = r.colony.get();
    if (colony) {
        const bool protein = piece && piece->piece_name == "Insect protein";
        r.go_to(position_of(protein ? colony->protein_chamber : colony->food_chamber), 10.0f);
    }
    r.stop_pheromon_creater();
    r.release_mandibuale();
    if (colony) r.go_to(colony->nest_entrance_pos, 10.0f);
    r.Idle();
}

void Ant_Behaviour::see_dirt_piece(SceneObject& dirt_pice) {
    Ant_Brain& r = *a;
    if (r.is_busy()) {
        const Vec3 p = dirt_pice.transform().position();
        // A busy ant refuses dirt unless it is asleep near the border: at z = 22 it wakes for it,
        // at z = 30 with x = 50 it sleeps on.
        if (!(r.state == ST_SLEEP && (p.z <= 23.0f || p.x <= 10.0f))) return;
    }
    if (!dirt_pice.transform().parent()) return;
    take_over();
    r.get_grabbale_object(&dirt_pice);
    r.go_to(dump_point(), 10.0f);
    r.release_mandibuale();
}

void Ant_Behaviour::See_other_Ant(SceneObject& other) {
    Ant_Brain& r = *a;
    if (r.is_busy()) return;
    r.reset_brain();
    r.Look_at_point(other.transform().position(), 3.0f);
    r.Idle();
}

// A marker with a target object sets follow_pheromon, which makes on_trigger_enter() pass over
// further markers until the next walk-around. One with only a direction gives two legs, to the
// marker and then to 5 units from where the ant stands now, and look_for_pheromon leaves a scout
// free to react to the next marker on the way.
void Ant_Behaviour::Detect_pheromon(Pheromon& pheromon) {
    Ant_Brain& r = *a;
    if (r.is_busy() && (!look_for_pheromon || r.caste != CASTE_SCOUT)) return;
    if (pheromon.targetObject) {
        r.follow_pheromon = true;
        r.stop();
        r.go_to(pheromon.get_pointer_pos(), 4.0f);
        return;
    }
    if (is_zero(pheromon.pointer_direction)) return;
    r.stop();
    r.naviagte_distance = 1.0f;
    r.go_to(pheromon.transform().position(), 3.0f);
    r.go_to(transform().position() + pheromon.pointer_direction * 5.0f, 1.0f);
    look_for_pheromon = true;
    r.follow_pheromon = false;
}

void Ant_Behaviour::take_dirt_out(SceneObject& dirt) {
    const Grabable_Object* g = dirt.get<Grabable_Object>();
    if (!g || g->is_reservated) return;
    take_over();
    a->go_to(dirt.transform().position(), 10.0f);
    a->get_grabbale_object(&dirt);
    a->go_to(dump_point(), 10.0f);
    a->release_mandibuale();
}

// Has no is_busy() test, so a fight breaks off any plan. Only a nest worker is taken over, since a
// scout's Idle() cannot clear the queue. The attack speed lasts until ST_ATTACK_ENEMY ends and
// sets normal_speed again.
void Ant_Behaviour::Detect_enemy(SceneObject& insect) {
    Ant_Brain& r = *a;
    if (r.caste == CASTE_NEST_WORKER) take_over();
    r.set_velocity(r.attack_speed);
    r.follow_loop = false;
    look_for_pheromon = false;
    if (r.ant_core) r.ant_core->set_pheromon_to_enemy(r.pheromon2, &insect, 60.0f);
    r.stop();
    r.attack_enemy(&insect);
    r.Idle();
}

// ST_PATROL never moves on by itself, so the walk that a scout's Idle() appends is not reached; it
// keeps the queue filled, and is_busy() therefore stays true for the whole patrol.
void Ant_Behaviour::Recive_Order_to_Partrol(float d, const Vec3& pratolpos) {
    a->stop();
    a->go_to(pratolpos, 2.0f);
    a->partrol(d, pratolpos);
    a->Idle();
}

void Ant_Behaviour::is_called_for_digging(SceneObject& /*obj*/, SceneObject& player_pos) {
    take_over();
    a->naviagte_distance = 0.3f;
    const Transform& t = player_pos.transform();
    a->go_to(t.position() + t.forward() * 4.0f, 1.4f);
}

void Ant_Behaviour::call_to_feed(SceneObject& larva) {
    Ant_Brain& r = *a;
    // The search comes before take_over(), so an ant that finds no food keeps its load.
    SceneObject* food = first_free_food(&larva);
    if (!food) {
        r.Idle();
        return;
    }
    if (const SceneObject* marker = scene().find("Marker", true)) {
        SceneObject& copy = scene().instantiate(*marker, &transform(), false);
        copy.transform().set_position(transform().position());
        copy.set_active(true);
    }
    take_over();
    reserve(*food);
    AntColony* colony = r.colony.get();
    r.go_to(colony ? position_of(colony->protein_chamber) : transform().position(), 3.1f);
    r.grab_food(food);
    r.go_to(larva.transform().position(), 3.5f);
    r.feed(&larva);
    r.release_mandibuale_and_remove();
    r.Sleep(4.0f);
    r.Idle();
}

void Ant_Behaviour::call_to_feedqueen() {
    Ant_Brain& r = *a;
    SceneObject* food = first_free_food(nullptr);
    if (!food) {
        r.Idle();
        return;
    }
    take_over();
    reserve(*food);
    AntColony* colony = r.colony.get();
    r.go_to(colony ? position_of(colony->food_chamber) : transform().position(), 3.1f);
    r.grab_food(food);
    if (colony && colony->ant_queen) {
        r.go_to(colony->ant_queen->transform().position(), 3.5f);
        // The queen's energy is filled when the errand is planned, not on arrival; ST_FEED_LARVA
        // would do nothing for her, as it acts only on a Larva_Brain.
        if (auto* queen = colony->ant_queen->get<Ant_Brain>()) queen->enegy_level = 1.0f;
    }
    r.release_mandibuale_and_remove();
    r.Sleep(4.0f);
    r.Idle();
}

void Ant_Behaviour::call_to_transport_larva(SceneObject& larva) {
    Ant_Brain& r = *a;
    take_over();
    reserve(larva);
    r.go_to(larva.transform().position(), 2.1f);
    r.grab_food(&larva);
    if (AntColony* colony = r.colony.get()) r.go_to(position_of(colony->larva_chamber), 2.5f);
    r.release_mandibuale();
    r.Sleep(4.0f);
    r.Idle();
}

void Ant_Behaviour::call_to_transport_food(SceneObject& food, const Vec3& pos) {
    Ant_Brain& r = *a;
    take_over();
    reserve(food);
    r.go_to(food.transform().position(), 3.1f);
    r.grab_food(&food);
    r.go_to(pos, 5.5f);
    r.release_mandibuale();
    r.Sleep(4.0f);
    r.Idle();
}

void Ant_Behaviour::feed_player(SceneObject& player) {
    Ant_Brain& r = *a;
    r.caste_vgl = VGL_ON_TASK;
    r.reset_brain();
    // ST_FEED_OTHER walks up to its target only while follow_loop is off, so a following ant has
    // to drop it first.
    r.follow_loop = false;
    r.feed_other_ant(&player, 3.0f, player.transform().forward() * 2.7f, 10.0f);
    if (r.enegy_level > 0.3f) {
        if (auto* p = player.get<Player_Brain>()) p->enegy_level = 1.0f;
    }
    r.Idle();
}

void Ant_Behaviour::see_player(SceneObject& player) {
    Ant_Brain& r = *a;
    if (r.is_busy()) return;
    r.caste_vgl = VGL_ON_TASK;
    r.stop();
    r.turn_to(&player, 4.0f);
}

void Ant_Behaviour::follow_player(SceneObject& player) {
    Ant_Brain& r = *a;
    player_object = &player;
    r.set_velocity(r.follow_speed);
    take_over();
    // With follow_loop on, ST_GO_TO_OBJECT does not end while the player exists; unfollow() clears
    // the flag, and the state then ends on arrival.
    r.follow_loop = true;
    r.is_following_player = true;
    r.go_to_living_object(&player, 4.0f);
    r.Idle();
}

void Ant_Behaviour::guard_queen() {
    Ant_Brain& r = *a;
    r.stop();
    r.follow_loop = true;
    r.is_following_player = true;
    if (AntColony* colony = r.colony.get()) r.go_to_living_object(colony->ant_queen, 4.0f);
    r.Idle();
}

// Runs from update_params() after each loss of energy. A hungry ant that is busy finishes its plan
// first and is asked again at the next interval. Only the scout's branch tests health.
void Ant_Behaviour::check_health_params() {
    Ant_Brain& r = *a;
    AntColony* colony = r.colony.get();
    if (r.caste == CASTE_SCOUT) {
        if (r.health_level <= 0.1f) {
            r.Die();
            return;
        }
        if (r.enegy_level <= 0.01f && !r.is_busy() && colony) {
            r.stop();
            r.go_to(colony->nest_pos, 10.0f);
            r.Sleep(5.0f);
            r.charge(1.0f, true);
            r.go_to(colony->nest_entrance_pos, 10.0f);
            r.Idle();
        }
    } else if (r.caste == CASTE_NEST_WORKER) {
        if (r.enegy_level <= 0.01f && !r.is_busy() && colony) {
            r.stop();
            r.go_to(position_of(colony->food_chamber), 10.0f);
            r.Sleep(engine().random().range(1.0f, 5.0f));
            r.charge(1.0f, true);
            r.Idle();
        }
    }
}

void Ant_Behaviour::dig(SceneObject& dirt_block, SceneObject* /*player*/) {
    Ant_Brain& r = *a;
    r.caste_vgl = VGL_ON_TASK;
    engine().log().info("b");
    r.reset_brain();
    r.stop();
    r.go_to(dirt_block.transform().position(), 5.0f);
    r.grub(&dirt_block, 3.0f);
    r.go_to(dump_point(), 10.0f);
    r.release_mandibuale();
    r.Idle();
    look_for_pheromon = false;
    r.is_looking = false;
}

// No Idle() is queued: when the walk ends with an empty queue, update_state() frees the ant and
// asks for a new plan.
void Ant_Behaviour::got_to_new_pos(const Vec3& pos) {
    a->reset_brain();
    a->go_to(pos, 5.0f);
}

}  // namespace fm
