/*
 * Ties the panel's menus to the player's brain: update_list fills the waypoint menu from
 * dest_list, set_pheromon_data copies both choices back, and add_destination extends dest_list and
 * refreshes the menu.
 */
#include "world/pheromon_panel.hpp"

#include "engine/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "player/player_brain.hpp"

namespace fm {

void Pheromon_Panel::update_list() {
    const Player_Brain* p = player.get();
    if (!p) return;
    phero_menu_list.clear();
    // Entry 0 is labelled as no waypoint whatever it holds, so three entries read No Waypoint,
    // Waypoint_1, Waypoint_2.
    for (std::size_t i = 0; i < p->dest_list.size(); ++i)
        phero_menu_list.push_back(i == 0 ? "No Waypoint" : "Waypoint_" + std::to_string(i));
    if (ui::Dropdown* menu = phero_destination_menue.get()) {
        menu->clear_options();
        menu->add_options(phero_menu_list);
        menu->set_value_without_notify(p->current_destination_index);
    }
}

void Pheromon_Panel::set_pheromon_data() {
    Player_Brain* p = player.get();
    if (!p) return;
    if (const ui::Dropdown* menu = lifetime_menue.get()) {
        // A negative menu value turns into a huge index and fails the bound, leaving the life time
        // as it was.
        const auto i = static_cast<std::size_t>(menu->value());
        if (i < life_time.size()) p->pheromon_life_time = life_time[i];
    }
    if (const ui::Dropdown* menu = phero_destination_menue.get()) p->current_destination_index = menu->value();
}

void Pheromon_Panel::add_destination() {
    Player_Brain* p = player.get();
    if (!p) return;
    const Vec3 here = p->transform().position();
    p->dest_list.push_back(here);
    update_list();
    if (const SceneObject* m = marker.get()) {
        SceneObject& copy = scene().instantiate(*m, here, identity_rotation);
        copy.set_active(true);
    }
}

}  // namespace fm
