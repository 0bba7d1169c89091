#pragma once
// AntCommander: the player's ant gathers the colony ants around it into a group, splits the group
// by caste for the caste buttons and hands orders to the chosen ants through the agents' own order
// operations; the buttons of the commander panel and its order menu call the operations below.
// Ants that die or are destroyed while in the group are passed over and dropped.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Ant_Brain;
namespace ui {
class Button;
class Text;
}  // namespace ui

class AntCommander : public Component {
public:
    using AntList = std::vector<Ref<Ant_Brain>>;
    // The list the orders act on.
    enum class Acted { none, foragers, nest, soldiers, males, group };
    static constexpr int order_button_count = 11;
    // Which order buttons each caste button shows, by their place under btn_panel.
    static const std::array<std::array<bool, order_button_count>, 5> shown_orders;

    static constexpr float gather_distance = 50.0f;
    static constexpr float turn_to_player_seconds = 10.0f;
    static constexpr float near_chamber = 8.0f;  // items this close to their chamber stay where they are
    static constexpr float work_reach = 150.0f;  // dirt and wall blocks farther than this from an ant are not its job
    static constexpr float marker_seconds = 5.0f;

    AntList commandedAnts;
    AntList foragier_ants, nest_ants, soldier_ant, male_ants;
    Acted current_list = Acted::none;
    bool is_following = false;
    Ref<SceneObject> player;
    Ref<AntColony> colony;
    Ref<SceneObject> marker;  // template of the marker over an ordered ant
    Ref<SceneObject> ant_commander_panel, ant_commander_menue;
    Ref<ui::Text> btn_text, btn_follow_text;
    Ref<ui::Button> p1, p2, p3, p4, p5;
    Color old_color = Color::white();
    Ref<SceneObject> btn_panel;
    Ref<ui::Text> txt_soldier, txt_scout, txt_nest, txt_male, txt_sum;

    void start() override;

    // The acted-on list: the group, one of the caste lists, or an empty list after a regrouping.
    AntList& current_ant_list();
    // Living members of the group.
    int group_size() const;

    // Gathering and grouping.
    void get_in_neabour_ants(int max);
    void show_commander_panel();
    void increae_ant_amount();
    void reduce_ant_amount();
    void filter_by_caste();
    void current_ant_caste(int i);
    void update_command_list();
    void show_commander_meunue();
    void clicked_to_follow();
    void command_ants_to_follow_player();
    // Takes the ant out of the group (it stops following); false when it was not in it.
    bool is_in_commanded_list(Ant_Brain& ant);
    void release_all_ants();
    void release_all_ants2();

    // Orders to the acted-on list.
    void partol_here();
    void protect_queen();
    void protect_nest_entrance();
    void feed_larave();
    void transport_larave();
    void transport_puppae();
    void sort_chamber_stuff();
    void carry_dirt();
    void excravate_dirt();
    void feed_queen();

private:
    void sort_into_castes(Ant_Brain& ant);
    // The count labels and which caste buttons can be clicked.
    void set_count_labels();
    // The first living agent of the acted-on list; dead and empty entries before it are dropped.
    Ant_Brain* first_agent();
    // The first agent leaves the acted-on list for a task: it stops following, and gets a marker.
    void send_off(Ant_Brain& ant, bool with_marker);
    void stop_following(Ant_Brain& ant);
    void leave_group(const Ant_Brain* ant);
    // Patrol-type orders: a patrolling ant stops, any other patrols `range` around `centre`
    // (or around itself without one).
    void patrol_order(float range, const Vec3* centre);
    // Per-target orders: one agent per eligible target, in list order, until the agents run out.
    template <class Order>
    void assign(const std::vector<Ref<SceneObject>>& targets, Order order);
    // Ends an order: regroups, sets the group button's label and hides the order menu.
    void end_order(bool show_size);
    void set_group_label(bool with_arrow);
    Routine destroy_marker(Ref<SceneObject> copy);

    AntList none_;  // stays empty: orders given before a caste is chosen reach nobody
};

}  // namespace fm
