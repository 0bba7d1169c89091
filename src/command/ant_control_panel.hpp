#pragma once
// AntControlPanel: the colony window's control panel. Its sliders set how many of the colony's
// ants work in the nest, how far the foragers range from the entrance, how many foragers guard the
// entrance and how far around it; a button deletes every waypoint pheromone the player laid.
// The sliders take effect when the panel is left or the window closes; a slider the player did
// not move changes nothing, so that looking at the panel never disturbs the colony.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {

class AntColony;
class Ant_Brain;
class Player_Brain;
class Terrain;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui

class AntControlPanel : public Component {
public:
    Ref<AntColony> colony;
    Ref<Player_Brain> player;  // its farest_z bounds the foraging range
    Ref<ui::Text> txt_numberofants, txt_numberofsoldier, txt_numberofworkers, txt_exploration_area, txt_guarding_ants;
    Ref<ui::Slider> ant_ratio;    // wanted number of nest ants
    Ref<ui::Slider> range_area;   // foraging range
    Ref<ui::Slider> gurad_ratio;  // wanted number of guards
    Ref<ui::Slider> guard_range;
    bool is_x = false;            // the foraging range runs along x (else along z)
    static constexpr float default_guard_range = 10.0f;
    float current_range = default_guard_range;  // the guard range applied last
    Ref<Terrain> terrain;
    Ref<ui::Button> btn_delete_pheros;  // greyed while there is no waypoint to delete

    // Fills the labels and sliders from the colony.
    void become_active();
    // Applies the sliders the player moved since the panel was filled.
    void adjust_ant_ratio();
    void update_exploartion_range();
    void adjust_guarding_ants();
    void delte_all_pheros();
    // The labels that follow the sliders while they move.
    void update_slider_texts();
    // A saved game's guards: that many idle foragers go out to guard within the range.
    void restore_guards(std::int32_t guards, float range);
    // The guards that live.
    int guard_count() const;

private:
    struct Settings {
        float nest_ants = 0.0f, range = 0.0f, guards = 0.0f, guard_range = 0.0f;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings read_sliders() const;
    void move_castes(int n);
    // Where guards patrol: half the range out of the entrance, on the ground.
    Vec3 patrol_centre(float range) const;
    void send_guard(Ant_Brain& guard, float range) const;
    // Brings the guards to `w`, each patrolling within `r`.
    void set_guards(int w, float r);
    void show_waypoint_button() const;

    Settings shown_;  // what the sliders showed when the panel was filled or last applied
};

}  // namespace fm
