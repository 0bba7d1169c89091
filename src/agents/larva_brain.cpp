/*
 * Raises a larva from feeding to hatching. update counts life_timer down, and at the end of each
 * cycle grow turns food into growth or calls a worker to feed it, while transport_check calls one
 * to carry it to the larva chamber. At pupa_growth the pupa model appears and the cycles become
 * longer; at full growth the cycles stop and Puppate replaces the larva with an ant chosen by its
 * food. The label near the player is refreshed every frame, whatever the stage.
 */
#include "agents/larva_brain.hpp"

#include <algorithm>
#include <string>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "player/info.hpp"
#include "world/grabable_object.hpp"

namespace fm {

namespace {

// A larva this close to the chamber's position counts as delivered.
constexpr float transport_near = 8.0f;
constexpr float label_distance = 12.0f;
constexpr float label_angle = 120.0f;

// Cuts the fraction off rather than rounding: 0.457 gives "45". Food can exceed 1, so 2.5 gives
// "250".
std::string percent(float v) { return std::to_string(static_cast<int>(v * 100.0f)); }

// The first nest worker, in list order, that `usable` accepts.
template <class Usable>
Ant_Brain* first_nest_worker(AntColony& colony, Usable usable) {
    // Entries whose ant is gone are skipped. The list order decides, so the ant found need not be
    // the nearest.
    for (const Ref<Ant_Brain>& r : colony.nest_ant)
        if (Ant_Brain* a = r.get(); a && usable(*a)) return a;
    return nullptr;
}

}  // namespace

// Enters the larva in the colony's list; on_destroy takes it out again. A template stays out of
// the list and never grows.
void Larva_Brain::start() {
    if (is_template) return;
    if (colony) colony->larva.push_back(&object());
    life_timer = life_cycle;
    show_pupa(false);
}

void Larva_Brain::on_destroy() {
    if (!colony) return;
    auto& list = colony->larva;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<SceneObject>& r) { return r.get() == &object(); }),
               list.end());
    colony->update_larva_list();
}

void Larva_Brain::show_pupa(bool shown) {
    if (PuppyMesh) PuppyMesh->set_active(shown);
}

// Without a pupa model this is false at every stage.
bool Larva_Brain::pupa_shown() const { return PuppyMesh && PuppyMesh->active_self(); }

void Larva_Brain::update(float dt) {
    if (is_template) return;
    if (!is_puppate) {
        if (growth >= pupa_growth) show_pupa(true);
        life_timer -= dt;
        if (life_timer <= 0.0f) {
            grow();
            // Reset after grow, because grow may change life_cycle: a larva that has just become a
            // pupa gets the long cycle at once, not one cycle later.
            life_timer = life_cycle;
            transport_check();
        }
    }
    update_label();
}

// is_transported means that a carrier has been called, and it keeps further ones from being
// called. Only a later check that finds the larva near the chamber clears it.
void Larva_Brain::transport_check() {
    if (!colony) return;
    const SceneObject* chamber = colony->larva_chamber.get();
    if (chamber && glm::distance(transform().position(), chamber->transform().position()) <= transport_near) {
        is_transported = false;
        return;
    }
    if (is_transported) return;
    Ant_Brain* carrier =
        first_nest_worker(*colony, [](const Ant_Brain& a) { return !a.is_busy() || a.state == ST_SLEEP; });
    if (!carrier) return;
    carrier->call_to_larav_transport(&object());
    is_transported = true;
}

// One step per life cycle. A larva starting with food 1.0 has about 0.7, 0.4, 0.1 and 0 left after
// four steps and has grown by 0.6; the last step gives full growth although less than 0.3 was
// left. After that it has to be fed before it grows on.
void Larva_Brain::grow() {
    if (food > 0.0f) {
        food = std::max(food - 0.3f, 0.0f);
        growth += 0.15f;
        const Grabable_Object* g = object().get<Grabable_Object>();
        // The body gets bigger only while it has a parent and is not reserved; growth itself
        // counts regardless.
        if (transform().parent() && !(g && g->is_reservated))
            transform().set_local_scale(transform().local_scale() + Vec3{scale_step});
    } else if (!is_waiting_for_ant && colony && !colony->food.empty()) {
        const Vec3 here = transform().position();
        Ant_Brain* feeder = first_nest_worker(*colony, [&](const Ant_Brain& a) {
            return glm::distance(a.transform().position(), here) <= nearest_ant_distance && !a.is_busy();
        });
        if (feeder) {
            feeder->call_to_feed(&object());
            // Set only when a feeder was found, so a failed search is repeated next cycle.
            // get_feed clears it.
            is_waiting_for_ant = true;
        }
    }
    if (growth >= 1.0f) {
        // Stops the cycles in update, so grow does not run again and Puppate is started only once.
        is_puppate = true;
        if (!pupa_shown()) {
            life_cycle = 60.0f;
            show_pupa(true);
        }
        start_routine(Puppate());
    }
    if (growth >= pupa_growth && !is_puppy) {
        // The label texts divide life_timer by this same 180, so the numbers have to change
        // together.
        life_cycle = 180.0f;
        show_pupa(true);
        is_puppy = true;
    }
    // The label is made in the first grow step, not in start, and again if the marker has gone.
    if (!current_txt_marker && label) {
        SceneObject& copy = scene().instantiate(*label, player_ui ? &player_ui->transform() : nullptr, false);
        copy.set_active(true);
        current_txt_marker = &copy;
        if (auto* text = copy.get<ui::Text>()) {
            text->text = "Food: " + percent(food) + " % \n Growth:" + percent(growth) + " %";
            if (growth >= pupa_growth)
                text->text = "Transforming into a new ant: " + percent(1.0f - life_timer / 180.0f) + " %";
        }
    }
}

void Larva_Brain::update_label() {
    SceneObject* marker = current_txt_marker.get();
    ui::Text* text = marker ? marker->get<ui::Text>() : nullptr;
    if (!text) return;
    bool shown = false;
    if (const SceneObject* p = player.get()) {
        const Vec3 to_larva = transform().position() - p->transform().position();
        const float angle = angle_between(transform().forward(), to_larva);
        shown = angle <= label_angle && glm::length(to_larva) <= label_distance;
    }
    text->set_enabled(shown);
    if (!shown) return;
    if (const Camera* camera = Camera::main(scene())) {
        const Vec2 screen = engine().input().screen_size();
        const Vec3 at = camera->world_to_screen_point(transform().position(), screen.x, screen.y);
        // With a zero anchor the offset alone places the text, at the larva's projected screen
        // point.
        text->anchor = Vec2{0.0f};
        text->offset = Vec2{at.x, at.y};
    }
    if (growth >= pupa_growth) {
        text->text = "Transforming into a new ant:" + percent(life_timer / 180.0f) + " %";
        show_pupa(true);
    } else {
        text->text = "Food: " + percent(food) + " \n Growth:" + percent(growth);
    }
}

Routine Larva_Brain::Puppate() {
    co_await wait(5.0f);
    // Food is read after the wait, so a late feeding still counts. It selects the ant: 4 or more
    // the queen species, 3 to below 4 the male one, less the common one, which from 2 on becomes a
    // soldier. Food 2.5 thus hatches a soldier.
    const float f = food;
    const Ref<SceneObject>& kind = f >= 4.0f ? queen_species : f >= 3.0f ? male_species : species;
    if (kind) {
        SceneObject& ant = scene().instantiate(*kind);
        ant.set_active(true);
        ant.transform().set_position(transform().position() + Vec3{0.0f, 4.0f, 0.0f});
        if (Ant_Brain* record = ant.get<Ant_Brain>()) {
            record->caste = CASTE_NEST_WORKER;
            if (f >= 2.0f && f < 3.0f) {
                record->is_soldier = true;
                // If the copy and its template both have scale 1, the soldier ends up at 1 + 1.7 =
                // 2.7.
                record->set_body_scale(ant.transform().local_scale() + kind->transform().lossy_scale() * 1.7f);
            }
            if (colony) (f >= 3.0f ? colony->queen_ant : colony->fouragier_ant).push_back(record);
            record->is_updating = true;
        }
    }
    if (msg_system) msg_system->Add_new_Message(4);
    // The label was put under player_ui, not under the larva, so it does not go with the larva's
    // object and is destroyed separately.
    if (current_txt_marker) scene().destroy(*current_txt_marker);
    scene().destroy(object());
}

}  // namespace fm
