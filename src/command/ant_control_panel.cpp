/*
 * Applies four sliders to a colony: how its ants split between the nest and forager lists, how far
 * foragers range, and how many of them guard the entrance and how widely. Filling the panel sets
 * the sliders from the colony and then keeps a snapshot of them; applying compares the sliders
 * with that snapshot and acts only on the differences. Castes move first, then the range, then the
 * guards, because the later steps work on the forager list that the first one leaves behind.
 * Guards stay in the forager list and are listed a second time, as scene objects, in the task
 * manager.
 */
#include "command/ant_control_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "colony/ant_colony.hpp"
#include "colony/colony_task_manager.hpp"
#include "command/living_ants.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"
#include "world/pheromon.hpp"

namespace fm {
namespace {

constexpr float max_guard_range = 150.0f;
constexpr float return_distance = 3.0f;  // how near the entrance an ant sent out of the nest goes

// Drops the fraction towards zero, so a slider at 12.9 counts as 12 ants.
int whole(float v) {
    return static_cast<int>(std::trunc(v));
}
// A missing slider reads 0 in the snapshot and later alike, so it never counts as moved.
float value_of(const Ref<ui::Slider>& s) {
    return s ? s->value() : 0.0f;
}

// Guard entries can outlive their ant: a destroyed object, one without a brain and a dead ant all
// give nullptr.
Ant_Brain* guard_of(const Ref<SceneObject>& entry) {
    SceneObject* o = entry.get();
    Ant_Brain* ant = o ? o->get<Ant_Brain>() : nullptr;
    return ant && !ant->is_dead ? ant : nullptr;
}

bool is_guard(const ColonyTaskManager* tasks, const Ant_Brain& ant) {
    if (!tasks) return false;
    return std::any_of(tasks->guard_ants.begin(), tasks->guard_ants.end(),
                       [&](const Ref<SceneObject>& g) { return g.get() == &ant.object(); });
}

// Takes the first living ant out of the list, preferring one that is not a guard; nullptr when
// none is left.
Ant_Brain* take_first(std::vector<Ref<Ant_Brain>>& list, ColonyTaskManager* tasks) {
    // Dead entries are passed over and stay in the list. With guard A before idle B, B is taken; A
    // goes only when no other living ant is left.
    auto pick = std::find_if(list.begin(), list.end(),
                             [&](const Ref<Ant_Brain>& e) { return living(e) && !is_guard(tasks, *e); });
    if (pick == list.end())
        pick = std::find_if(list.begin(), list.end(), [](const Ref<Ant_Brain>& e) { return living(e) != nullptr; });
    if (pick == list.end()) return nullptr;
    // The pointer is read before the erase, which invalidates the iterator.
    Ant_Brain* ant = pick->get();
    list.erase(pick);
    // An ant that leaves the foragers leaves the guards with them.
    if (tasks) std::erase_if(tasks->guard_ants, [&](const Ref<SceneObject>& g) { return g.get() == &ant->object(); });
    return ant;
}

}  // namespace

AntControlPanel::Settings AntControlPanel::read_sliders() const {
    return {value_of(ant_ratio), value_of(range_area), value_of(gurad_ratio), value_of(guard_range)};
}

int AntControlPanel::guard_count() const {
    const ColonyTaskManager* tasks = colony ? colony->task_manager.get() : nullptr;
    if (!tasks) return 0;
    return static_cast<int>(std::count_if(tasks->guard_ants.begin(), tasks->guard_ants.end(),
                                          [](const Ref<SceneObject>& g) { return guard_of(g) != nullptr; }));
}

void AntControlPanel::become_active() {
    const AntColony* c = colony.get();
    if (!c) return;
    const int foragers = count_living(c->fouragier_ant);
    const int nest_ants = count_living(c->nest_ant);
    set_text(txt_numberofants, std::to_string(foragers + nest_ants) + " Ants");
    if (ui::Slider* s = ant_ratio.get()) {
        // The maximum is the living total; the labels later read it back to work out the forager
        // count.
        s->set_range(0.0f, static_cast<float>(foragers + nest_ants));
        s->set_value_without_notify(static_cast<float>(nest_ants));
    }
    if (ui::Slider* s = range_area.get()) {
        if (const Player_Brain* p = player.get()) s->set_range(s->min_value(), p->farest_z);
        // The slider starts where the foragers range now, as far as the slider reaches.
        s->set_value_without_notify(is_x ? c->terrain_area_x.y : c->terrain_area_z.y);
    }
    if (ui::Slider* s = gurad_ratio.get()) {
        s->set_range(0.0f, static_cast<float>(foragers));
        s->set_value_without_notify(static_cast<float>(guard_count()));
    }
    if (ui::Slider* s = guard_range.get()) {
        s->set_range(0.0f, max_guard_range);
        s->set_value_without_notify(current_range);
    }
    update_slider_texts();
    show_waypoint_button();
    // Read back from the sliders, not from the colony, so a value the slider had to limit does not
    // look like a move by the player.
    shown_ = read_sliders();
}

void AntControlPanel::show_waypoint_button() const {
    ui::Button* b = btn_delete_pheros.get();
    if (!b || !colony) return;
    const auto& laid = colony->playerpheromn;
    b->interactable =
        std::any_of(laid.begin(), laid.end(), [](const Ref<Pheromon>& p) { return static_cast<bool>(p); });
}

void AntControlPanel::update_slider_texts() {
    const int wanted_nest = whole(value_of(ant_ratio));
    const int total = ant_ratio ? whole(ant_ratio->max_value()) : 0;
    set_text(txt_numberofsoldier, std::to_string(total - wanted_nest) + " Fouragier Ants");
    set_text(txt_numberofworkers, std::to_string(wanted_nest) + " Nest Ants");
    if (const ui::Slider* s = range_area.get()) {
        // A maximum of 0 shows 0% instead of dividing by it; 30 of 80 is 37.5 and shows as 37%.
        const float max = s->max_value();
        const int percent = max > 0.0f ? whole(s->value() / max * 100.0f) : 0;
        set_text(txt_exploration_area, "Fouragier Range: " + std::to_string(percent) + "%");
    }
    set_text(txt_guarding_ants, "Guards: " + std::to_string(whole(value_of(gurad_ratio))));
}

void AntControlPanel::adjust_ant_ratio() {
    if (!colony) return;
    const Settings now = read_sliders();
    // The difference is taken from the nest ants living now, not from the snapshot, so deaths
    // while the panel was open are made up for: wanting 15 with 9 alive moves 6.
    if (now.nest_ants != shown_.nest_ants) move_castes(whole(now.nest_ants) - count_living(colony->nest_ant));
    if (now.range != shown_.range) update_exploartion_range();
    if (now.guards != shown_.guards || now.guard_range != shown_.guard_range) adjust_guarding_ants();
    // Applied: leaving or closing again before the next change applies nothing twice.
    shown_ = now;
}

// Positive n turns foragers into nest ants, negative n the reverse; either loop stops early when
// its source list has no living ant left. The colony must be set.
void AntControlPanel::move_castes(int n) {
    AntColony& c = *colony;
    engine().log().info(std::to_string(-n));
    ColonyTaskManager* tasks = c.task_manager.get();
    for (; n > 0; --n) {
        Ant_Brain* ant = take_first(c.fouragier_ant, tasks);
        if (!ant) break;
        ant->caste = CASTE_NEST_WORKER;
        ant->reset_brain();
        c.nest_ant.push_back(ant);
    }
    const Vec3 entrance = c.nest_entrance ? c.nest_entrance->transform().position() : c.nest_entrance_pos;
    for (; n < 0; ++n) {
        Ant_Brain* ant = take_first(c.nest_ant, tasks);
        if (!ant) break;
        ant->caste = CASTE_SCOUT;
        ant->reset_brain();
        // Given after the reset, so that the reset cannot cancel the walk.
        ant->go_to(entrance, return_distance);
        c.fouragier_ant.push_back(ant);
    }
}

void AntControlPanel::update_exploartion_range() {
    AntColony* c = colony.get();
    if (!c || !range_area) return;
    const float v = range_area->value();
    // The axis the range runs along gets only a new far limit; the other is centred on 0. With
    // is_x and 60, x ends at 60 and z spans -30 to 30.
    if (is_x) {
        c->terrain_area_x.y = v;
        c->terrain_area_z = {-v / 2.0f, v / 2.0f};
    } else {
        c->terrain_area_z.y = v;
        c->terrain_area_x = {-v / 2.0f, v / 2.0f};
    }
    for (const Ref<Ant_Brain>& entry : c->fouragier_ant)
        if (Ant_Brain* ant = entry.get()) ant->update_limits();
}

Vec3 AntControlPanel::patrol_centre(float range) const {
    const SceneObject* entrance = colony->nest_entrance.get();
    const Vec3 at = entrance ? entrance->transform().position() : colony->nest_entrance_pos;
    const Vec3 out = entrance ? entrance->transform().forward() : Vec3{0.0f, 0.0f, 1.0f};
    // With the entrance at z 20 facing +z, a range of 40 puts the centre at z 40. Without a
    // terrain the entrance's height is kept.
    Vec3 p{at.x + out.x * range / 2.0f, at.y, at.z + out.z * range / 2.0f};
    if (const Terrain* t = terrain.get()) p.y = t->sample_height(p);
    return p;
}

void AntControlPanel::send_guard(Ant_Brain& guard, float range) const {
    const SceneObject* entrance = colony->nest_entrance.get();
    guard.transform().set_position(entrance ? entrance->transform().position() : colony->nest_entrance_pos);
    // Half the range around a point half the range out: for 40, the patrol reaches from the
    // entrance to 40 in front of it.
    guard.call_for_partrol(range / 2.0f, patrol_centre(range));
}

void AntControlPanel::adjust_guarding_ants() { set_guards(whole(value_of(gurad_ratio)), value_of(guard_range)); }

void AntControlPanel::restore_guards(std::int32_t guards, float range) {
    // Saved values are forced into bounds: -3 guards become 0 and a range of 200 becomes 150.
    set_guards(std::max(guards, 0), std::clamp(range, 0.0f, max_guard_range));
}

void AntControlPanel::set_guards(int w, float r) {
    AntColony* c = colony.get();
    ColonyTaskManager* tasks = c ? c->task_manager.get() : nullptr;
    if (!tasks) return;
    current_range = r;
    // Counts living guards only: wanting 5 with 3 alive sends out 2 more, wanting 1 dismisses 2,
    // and an equal number sends the present guards out again with the range given.
    int d = w - guard_count();
    if (d > 0) {
        for (const Ref<Ant_Brain>& entry : c->fouragier_ant) {
            if (d == 0) break;
            Ant_Brain* ant = living(entry);
            // Busy foragers are left to their work, so fewer guards than wanted may go out;
            // skipping present guards keeps the list free of duplicates.
            if (!ant || ant->is_busy() || is_guard(tasks, *ant)) continue;
            send_guard(*ant, r);
            tasks->guard_ants.push_back(&ant->object());
            --d;
        }
    } else if (d < 0) {
        for (auto it = tasks->guard_ants.begin(); it != tasks->guard_ants.end() && d < 0;) {
            Ant_Brain* guard = guard_of(*it);
            // Dead entries were not counted in d, so they must not use up a dismissal.
            if (!guard) {
                ++it;
                continue;
            }
            guard->unfollow(c->player ? Ref<SceneObject>(&c->player->object()) : Ref<SceneObject>());
            guard->reset_brain();
            // Erasing yields the next entry, so the iterator advances by itself only when an entry
            // is skipped. The ant remains a forager.
            it = tasks->guard_ants.erase(it);
            ++d;
        }
    } else {
        for (const Ref<SceneObject>& entry : tasks->guard_ants)
            if (Ant_Brain* guard = guard_of(entry)) send_guard(*guard, r);
    }
}

void AntControlPanel::delte_all_pheros() {
    AntColony* c = colony.get();
    if (!c) return;
    while (!c->playerpheromn.empty()) {
        // The object is destroyed while its entry still refers to it; entries whose pheromone is
        // already gone are just dropped.
        if (Pheromon* p = c->playerpheromn.front().get()) scene().destroy(p->object());
        c->playerpheromn.erase(c->playerpheromn.begin());
    }
    show_waypoint_button();
}

}  // namespace fm
