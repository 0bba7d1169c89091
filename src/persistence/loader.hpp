#pragma once
// Loader: the world builder of a game scene. 1.3 seconds after the scene starts it builds the
// world the game choice asks for, and 1.3 seconds later it hides the loading screen. Its builder
// operations spawn copies of the scene's templates and register them with the colony.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Data_Manager;
class FoodSourceGenerator;
class Game_Info;

class Loader : public Component {
public:
    Ref<AntColony> colony;
    Ref<Data_Manager> data;
    Ref<FoodSourceGenerator> food_generator;
    Ref<SceneObject> ant;          // worker template
    Ref<SceneObject> queen;
    Ref<SceneObject> male;
    Ref<SceneObject> soldier;      // large-headed ant: big workers and soldiers
    Ref<SceneObject> larva;
    Ref<SceneObject> egg;
    Ref<SceneObject> berry;
    Ref<SceneObject> apple;
    Ref<SceneObject> protein;
    Ref<SceneObject> dirt;
    Ref<SceneObject> Pheromon;
    Ref<SceneObject> nest_wall;
    Ref<SceneObject> LoadScreen;
    Ref<Game_Info> info;
    std::int32_t n_foruaier = 50;
    std::int32_t n_nest = 50;
    std::int32_t standad_caste = 0;
    // Set once the world stands (read by the headless report and by tests).
    bool world_built = false;

    void start() override;

    // The game mode (0 normal, 1 sandbox) is known once the world stands: a listener hears it
    // then, or at once when the world already stands. What depends on the mode waits for this
    // rather than guessing how long the build takes.
    void when_game_mode_known(std::function<void(std::int32_t sandbox)> listener);
    // Marks the world built and tells the listeners the mode.
    void set_world_built();

    void generate_ants(int n, std::int32_t caste, const Ref<SceneObject>& template_object, const Vec3& position,
                       bool queen_flag, bool soldier_template, std::int32_t sub_type, bool soldier_flag);
    void generate_queens(int n, std::int32_t caste, const Ref<SceneObject>& template_object, const Vec3& position,
                         bool queen_flag);
    void generate_queens2(int n, std::int32_t caste, const Ref<SceneObject>& template_object, const Vec3& position,
                          bool queen_flag, float energy);

    // The operations a saved game's records call. Loose objects (brood, food and dirt pieces)
    // come back 2 units above their saved place, so that they settle on the ground again.
    void generate_larvas(int n, const Vec3& position, float food, float growth);
    void generate_eggs(int n, const Vec3& position);
    // One piece each, whatever n: n is kept for the callers' shape.
    void generate_berry(int n, const Vec3& position);
    void generate_apple(int n, const Vec3& position);
    void generate_protein(int n, const Vec3& position);
    void generate_dirt(int n, const Vec3& position, const Vec3& scale);
    void generate_nest_wall(int n, const Vec3& position, const Vec3& rotation_degrees);
    void generate_pheromon(const Vec3& position, const Vec3& direction);
    // False when the colony has no spawner at that index.
    bool update_spawner(std::int32_t current_n, std::int32_t killed_delay, std::int32_t index);

    // A built nest piece from a saved game: a copy of the piece template of that name, placed,
    // listed after the nest's pieces, open or closed as saved and joined to the navigation when
    // open. A closed piece's first and second walls go back to the saved places (a zero place
    // leaves a wall as the template has it) and count their travel from the saved starts; an
    // open piece keeps only the walls saved for it, each known by its start, the others having
    // been dug away. False, with the reason in the log, when the scene has no piece template of
    // that name or no nest to list the piece in.
    bool generate_nest(std::string_view name, bool open, const Vec3& position, const Vec3& rotation_degrees,
                       const Vec3& block_position1, const Vec3& block_position2, const Vec3& block_start1,
                       const Vec3& block_start2);

    // Counts of a new game by world size; other sizes keep the scene's counts.
    static bool counts_for_size(std::int32_t size, std::int32_t& foragers, std::int32_t& nest_ants);

private:
    SceneObject* spawn_loose(const Ref<SceneObject>& template_object, const Vec3& position);
    void spawn_food_piece(const Ref<SceneObject>& template_object, std::vector<Ref<SceneObject>>& list,
                          const Vec3& position);
    void spawn_queens(int n, std::int32_t caste, const Ref<SceneObject>& template_object, const Vec3& position,
                      bool queen_flag, std::optional<float> energy);
    Routine load_game();
    void build_new_colony();
    Routine disable_load_scree();
    std::int32_t game_mode() const;

    std::vector<std::function<void(std::int32_t)>> mode_listeners_;
};

}  // namespace fm
