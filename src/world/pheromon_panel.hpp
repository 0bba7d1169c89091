#pragma once
// Pheromon_Panel: the player's choice of how long new pheromones last and which recorded
// waypoint they lead to, and the recording of new waypoints where the player's ant stands.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Player_Brain;
namespace ui {
class Dropdown;
}

class Pheromon_Panel : public Component {
public:
    Ref<Player_Brain> player;
    Ref<ui::Dropdown> lifetime_menue;          // options in the order of life_time
    Ref<ui::Dropdown> phero_destination_menue;  // "No Waypoint", then one option per waypoint
    std::vector<float> life_time{30.0f, 60.0f, 120.0f, 1000.0f, 100000.0f};
    std::vector<std::string> phero_menu_list;
    Ref<SceneObject> marker;  // shown where a waypoint is recorded; may be empty

    // Rebuilds the waypoint options from the player's waypoints, keeping the chosen one.
    void update_list();
    // The player's life time and waypoint become the chosen ones.
    void set_pheromon_data();
    // Records a waypoint at the player's ant.
    void add_destination();
};

}  // namespace fm
