#pragma once
// AntColony: the colony record every part of the game reaches — the nest and its entrance, the
// four store points, the ants by caste, the brood, the food, loose dirt, the player's walls,
// spawners and waypoints, and the kill counters. It holds references only; the scene owns every
// object, so lists keep empty entries of destroyed objects until an operation below removes them.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Ant_Brain;
class Carrying_Object;
class ColonyTaskManager;
class Data_Manager;
class DirtBlock;
class Nest_Info;
class Pheromon;
class Player_Brain;
class Spawner;

class AntColony : public Component {
public:
    static constexpr int killed_insect_kinds = 7;
    static constexpr int chamber_grid_size = 700;

    float food_carbon = 0.0f;  // inert stores: kept and saved, read by no rule
    float water_level = 0.0f;
    float larva_food = 0.0f;
    std::int32_t number_of_ants = 0;
    float food_check_time = 5000.0f;
    bool dynamic_caste_change = false;
    Ref<SceneObject> nest;
    Ref<SceneObject> nest_entrance;  // its forward direction points out of the nest
    Ref<SceneObject> ant_queen;
    Ref<Player_Brain> player;
    Vec3 nest_pos{481.0f, 113.0f, 18.0f};           // taken from `nest` when the colony starts
    Vec3 nest_entrance_pos{481.0f, 113.0f, 18.0f};  // taken from `nest_entrance` likewise
    Ref<SceneObject> food_chamber;
    Ref<SceneObject> larva_chamber;
    Ref<SceneObject> protein_chamber;
    Ref<SceneObject> puppae_chamber;
    Ref<Nest_Info> nest_info;
    std::vector<Ref<Ant_Brain>> ants;
    std::vector<Ref<Ant_Brain>> fouragier_ant;
    std::vector<Ref<Ant_Brain>> nest_ant;
    std::vector<Ref<Ant_Brain>> male_ant;
    std::vector<Ref<Ant_Brain>> queen_ant;
    std::vector<Ref<Carrying_Object>> killed_insects;
    std::vector<Vec3> nest_chambers;
    std::vector<Ref<SceneObject>> larva;
    std::vector<Ref<SceneObject>> egg;
    std::vector<Ref<SceneObject>> food;
    std::vector<Ref<SceneObject>> protein_list;
    std::vector<Ref<SceneObject>> apple_list;
    std::vector<Ref<SceneObject>> berry_list;
    std::vector<Ref<SceneObject>> dirt_pices;
    std::vector<glm::ivec2> do_list;
    Vec2 terrain_area_x{0.0f, 1000.0f};
    Vec2 terrain_area_z{0.0f, 1000.0f};
    Ref<ColonyTaskManager> task_manager;
    std::vector<Ref<SceneObject>> nest_wall;
    std::vector<Ref<Spawner>> spawner;
    std::vector<Ref<Pheromon>> playerpheromn;
    std::array<std::int32_t, killed_insect_kinds> killed_insect{};
    Ref<DirtBlock> current_dirt_block;
    Ref<Data_Manager> data;
    // An old grid no rule reads; allocated on first use so that copies and tests stay light.
    std::vector<std::int32_t> cahmber_array;

    void start() override;

    // A carried food piece was consumed: its first entry leaves `food`, and the first of
    // berry_list, apple_list, protein_list that holds it loses its first entry too.
    void remove_food_from_colony(const Ref<SceneObject>& obj);
    // Drops the empty entries of berry_list, apple_list, protein_list and food, keeping order.
    void update_food_lists();
    // Drops the empty entries of larva.
    void update_larva_list();
    void remove_dirt() { dirt_pices = {}; }
    void update_dirt(const Ref<SceneObject>& dirt) { dirt_pices.push_back(dirt); }
};

}  // namespace fm
