// Player_Brain's pheromones: the button lays one where the ant stands, pointing the way it faces
// or leading to the chosen waypoint, or to the hostile insect in focus.

#include "agents/insect_brain.hpp"
#include "camera/camera_manager.hpp"
#include "colony/ant_colony.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "player/player_actions.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"
#include "world/pheromon.hpp"
#include "world/pheromon_panel.hpp"

namespace fm {

namespace {
constexpr double marking_delay = 0.4;
constexpr float enemy_guide_life = 30.0f;
}  // namespace

// A pointer points the way the ant faced at the press, wherever it turns meanwhile.
void Player_Brain::pheromon_button_clicked() { start_routine(set_pheromon(marking_delay, transform().forward())); }

Routine Player_Brain::set_pheromon(double i, Vec3 facing) {
    co_await wait(i);
    create_perhomon(facing);
}

void Player_Brain::create_perhomon(const Vec3& facing) {
    const Vec3 here = transform().position();
    if (SceneObject* focus = focused_object.get()) {
        const Insect_Brain* insect = focus->get<Insect_Brain>();
        if (insect && insect->enabled() && !insect->is_friendly && !is_tick(*focus)) {
            // A call to arms: it leads to the insect, briefly, and is not one of the player's marks.
            if (const SceneObject* guide = Pheromone3.get()) {
                SceneObject& copy = scene().instantiate(*guide, here, identity_rotation);
                copy.set_active(true);
                if (Pheromon* p = copy.get<Pheromon>()) {
                    p->targetObject = focus;
                    p->life_time = enemy_guide_life;
                    p->info.clear();
                }
            }
            return;
        }
    }
    const bool to_waypoint = current_destination_index > 0 &&
                             static_cast<std::size_t>(current_destination_index) < dest_list.size();
    const SceneObject* kind = (to_waypoint ? pheromon2 : pheromon).get();
    if (!kind) return;
    SceneObject& copy = scene().instantiate(*kind, here, identity_rotation);
    copy.set_active(true);
    Pheromon* p = copy.get<Pheromon>();
    if (!p) return;
    if (to_waypoint) {
        // The waypoint's stand-in goes with the pheromone that leads to it.
        SceneObject& target = scene().create("Waypoint Target", &copy);
        target.transform().set_position(dest_list[static_cast<std::size_t>(current_destination_index)]);
        p->targetObject = &target;
    } else {
        p->pointer_direction = facing;
    }
    p->life_time = pheromon_life_time;
    p->info.clear();
    if (AntColony* c = colony.get()) c->playerpheromn.emplace_back(p);
    if (Camera_Manager* cams = camera_manager.get(); cams && !cams->show_pheromons) cams->show_pheromon();
    colour_phero_btn_show();
}

void Player_Brain::show_pheromon_panel() {
    SceneObject* panel = pheromon_panel.get();
    if (!panel) return;
    panel->set_active(!panel->active_self());
    if (panel->active_self())
        if (Pheromon_Panel* choices = panel->get<Pheromon_Panel>()) choices->update_list();
    colour_phero_btn_show();
}

bool Player_Brain::IsLayerRendered(int layer) const {
    const Camera_Manager* cams = camera_manager.get();
    const SceneObject* nest = cams ? cams->camera_nest.get() : nullptr;
    const Camera* camera = nest ? nest->get<Camera>() : nullptr;
    return camera && camera->draws_layer(layer);
}

void Player_Brain::colour_phero_btn_show() {
    if (ui::Button* b = phero_btn_show.get()) b->color = IsLayerRendered(layers::pheromones) ? Color::green() : oldcolor;
}

}  // namespace fm
