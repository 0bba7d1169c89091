/*
 * Builds the world of a game scene after a short wait, either as a new colony or from the saved
 * game the game choice names, then hides the loading screen after a second wait. A new colony
 * takes its ant counts from the world size and its places from the entrance apron, while a saved
 * one goes through Data_Manager. The builders copy a template, wake the copy and set up its
 * components. Food, dirt, walls and markers are also entered in the colony's lists, and a queen
 * becomes the colony's queen. An unset template is skipped without an error.
 */
#include "persistence/loader.hpp"

#include <algorithm>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/entrance_apron.hpp"
#include "world/food_source_generator.hpp"
#include "world/pheromon.hpp"
#include "world/spawner.hpp"

namespace fm {

namespace {

constexpr float build_delay = 1.3f;
constexpr Vec3 loose_lift{0.0f, 2.0f, 0.0f};

// A new ant's size; its record keeps the bite reach in step with the body.
void resize(SceneObject& ant, const Vec3& scale) {
    if (auto* record = ant.get<Ant_Brain>())
        record->set_body_scale(scale);
    else
        ant.transform().set_local_scale(scale);
}

}  // namespace

// False leaves both counts untouched, so build_new_colony can ignore the result and keep the
// scene's own numbers for an unknown size. Size 1 gives 18 foragers and 6 nest ants.
bool Loader::counts_for_size(std::int32_t size, std::int32_t& foragers, std::int32_t& nest_ants) {
    static constexpr std::int32_t table[4][2] = {{8, 4}, {18, 6}, {40, 10}, {70, 30}};
    if (size < 0 || size > 3) return false;
    foragers = table[size][0];
    nest_ants = table[size][1];
    return true;
}

void Loader::start() { start_routine(load_game()); }

Routine Loader::load_game() {
    co_await wait(build_delay);
    // Without a Game_Info object this stays null, which leads to the new-colony branch with the
    // scene's counts and leaves the sandbox flag as it was.
    info = nullptr;
    if (SceneObject* o = scene().find("Game_Info")) {
        info = o->get<Game_Info>();
        if (info && data) data->is_sandbox_mode = info->mode;
    }
    if (info && !info->new_game) {
        // A header that cannot be read leaves the world unbuilt; the caller of the load says why.
        if (!data || !data->load_saved_game(info->save_path)) co_return;
    } else {
        build_new_colony();
    }
    // Reached only after a finished build: when a load fails, the flag stays false and the loading
    // screen's routine is not started.
    world_built = true;
    start_routine(disable_load_scree());
}

void Loader::build_new_colony() {
    if (info) counts_for_size(info->size, n_foruaier, n_nest);
    const Transform& entrance =
        colony && colony->nest_entrance ? colony->nest_entrance->transform() : transform();
    // The colony comes out spread over the apron, the nest ants nearest the mouth they go back in by.
    const int foragers = std::max(n_foruaier, 0), nest_ants = std::max(n_nest, 0);
    // The list holds exactly one spot per ant, padded with the entrance when room runs out, so
    // both loops may index it unchecked. With 18 foragers and 6 nest ants, the nest ants take
    // spots 0 to 5 and the foragers 6 to 23.
    const std::vector<Vec3> spots = entrance_apron_spots(scene(), entrance, foragers + nest_ants);
    for (int i = 0; i < foragers; ++i)
        generate_ants(1, standad_caste, ant, spots[static_cast<std::size_t>(nest_ants + i)], false, true, 0, false);
    for (int i = 0; i < nest_ants; ++i)
        generate_ants(1, 1, ant, spots[static_cast<std::size_t>(i)], false, false, 0, false);
    // The queen starts at the nest and not on the apron; the entrance stands in when the colony
    // has no nest.
    const Vec3 nest = colony && colony->nest ? colony->nest->transform().position() : entrance.position();
    generate_queens(1, 1, queen, nest, true);
    if (food_generator) food_generator->generate_for_first_time();
}

Routine Loader::disable_load_scree() {
    co_await wait(build_delay);
    if (LoadScreen) LoadScreen->set_active(false);
}

void Loader::generate_ants(int n, std::int32_t caste, const Ref<SceneObject>& template_object,
                           const Vec3& position, bool queen_flag, bool soldier_template, std::int32_t sub_type,
                           bool soldier_flag) {
    Random& random = engine().random();
    for (int i = 0; i < n; ++i) {
        const float a = random.range(0.7f, 1.5f);
        // The size factor also picks the body: above 1 the soldier template replaces the given
        // one, if allowed and set. A factor of 1.2 gives a soldier-headed copy at 1.2 times its
        // scale, 0.9 a smaller copy of the given template.
        const Ref<SceneObject>& chosen = a > 1.0f && soldier_template && soldier ? soldier : template_object;
        if (!chosen) continue;
        SceneObject& copy = scene().instantiate(*chosen);
        Transform& t = copy.transform();
        t.set_position(position);  // before it wakes, as a loose piece
        copy.set_active(true);
        if (auto* record = copy.get<Ant_Brain>()) {
            record->set_caste(caste, sub_type);
            record->is_soldier = soldier_flag;
            record->is_updating = true;
        }
        if (queen_flag) continue;
        // A soldier's final size ignores the random factor and adds 1.7 times the template's world
        // scale: with local and world scale both 1, it ends at 2.7.
        resize(copy, soldier_flag ? t.local_scale() + 1.7f * chosen->transform().lossy_scale() : t.local_scale() * a);
    }
}

void Loader::generate_queens(int n, std::int32_t caste, const Ref<SceneObject>& template_object,
                             const Vec3& position, bool queen_flag) {
    spawn_queens(n, caste, template_object, position, queen_flag, std::nullopt);
}

void Loader::generate_queens2(int n, std::int32_t caste, const Ref<SceneObject>& template_object,
                              const Vec3& position, bool queen_flag, float energy) {
    spawn_queens(n, caste, template_object, position, queen_flag, energy);
}

// Shared by both queen builders: an empty energy keeps the level the copy already has, and
// generate_queens2 passes a value to overwrite it.
void Loader::spawn_queens(int n, std::int32_t caste, const Ref<SceneObject>& template_object, const Vec3& position,
                          bool queen_flag, std::optional<float> energy) {
    if (!template_object) return;
    Random& random = engine().random();
    for (int i = 0; i < n; ++i) {
        SceneObject& copy = scene().instantiate(*template_object);
        copy.transform().set_position(position);  // before it wakes, as a loose piece
        copy.set_active(true);
        if (auto* record = copy.get<Ant_Queen_Brain>()) {
            record->set_caste(caste, true);
            record->is_updating = true;
            record->remove_wings();
            if (energy) record->enegy_level = *energy;
        }
        // The random number is the new scale itself, equal on all three axes, and not a factor on
        // the template's scale as it is for ants.
        if (!queen_flag) resize(copy, Vec3{random.range(1.5f, 3.2f)});
        // The colony holds one queen reference, so with n above 1 the last copy is the one it
        // keeps.
        if (colony) colony->ant_queen = &copy;
    }
}

// Null means the template is unset, so callers check before they touch the copy. The copy is
// already awake on return, and whatever a caller sets on it comes after its waking.
SceneObject* Loader::spawn_loose(const Ref<SceneObject>& template_object, const Vec3& position) {
    if (!template_object) return nullptr;
    SceneObject& copy = scene().instantiate(*template_object);
    // Placed before it wakes: a body woken where its template stands would pair, until the next
    // physics step, with every copy woken there before it in the same frame.
    copy.transform().set_position(position + loose_lift);
    copy.set_active(true);
    return &copy;
}

void Loader::generate_larvas(int n, const Vec3& position, float food, float growth) {
    for (int i = 0; i < n; ++i) {
        SceneObject* copy = spawn_loose(larva, position);
        Larva_Brain* brain = copy ? copy->get<Larva_Brain>() : nullptr;
        if (!brain) continue;
        brain->is_template = false;
        brain->growth = growth;
        brain->food = food;
        // Brood restored at or past pupa_growth must show its pupa mesh at once, so the mesh is
        // switched on together with the growth value.
        if (growth >= Larva_Brain::pupa_growth && brain->PuppyMesh) brain->PuppyMesh->set_active(true);
    }
}

void Loader::generate_eggs(int n, const Vec3& position) {
    for (int i = 0; i < n; ++i) {
        SceneObject* copy = spawn_loose(egg, position);
        if (Egg* e = copy ? copy->get<Egg>() : nullptr) {
            e->is_template = false;
            e->Init();
        }
    }
}

// Uses the colony without a check, so each caller tests it first; the list passed in is a member
// of that colony too.
void Loader::spawn_food_piece(const Ref<SceneObject>& template_object, std::vector<Ref<SceneObject>>& list,
                              const Vec3& position) {
    SceneObject* copy = spawn_loose(template_object, position);
    if (!copy) return;
    list.push_back(copy);
    // Stored pieces are found through `food` by the larvae and the task manager, as after a release.
    colony->food.push_back(copy);
}

void Loader::generate_berry(int, const Vec3& position) {
    if (colony) spawn_food_piece(berry, colony->berry_list, position);
}

void Loader::generate_apple(int, const Vec3& position) {
    if (colony) spawn_food_piece(apple, colony->apple_list, position);
}

void Loader::generate_protein(int, const Vec3& position) {
    if (colony) spawn_food_piece(protein, colony->protein_list, position);
}

// The given scale replaces the template's. Without a colony the piece still appears but is entered
// in no list.
void Loader::generate_dirt(int, const Vec3& position, const Vec3& scale) {
    SceneObject* copy = spawn_loose(dirt, position);
    if (!copy) return;
    copy->transform().set_local_scale(scale);
    if (colony) colony->dirt_pices.push_back(copy);
}

// Walls get no lift, unlike loose pieces: all n copies stand at exactly the given place and
// angles.
void Loader::generate_nest_wall(int n, const Vec3& position, const Vec3& rotation_degrees) {
    if (!nest_wall) return;
    for (int i = 0; i < n; ++i) {
        SceneObject& copy = scene().instantiate(*nest_wall, position, euler(rotation_degrees));
        copy.set_active(true);
        if (colony) colony->nest_wall.push_back(&copy);
    }
}

void Loader::generate_pheromon(const Vec3& position, const Vec3& direction) {
    if (!Pheromon) return;
    SceneObject& copy = scene().instantiate(*Pheromon);
    copy.set_active(true);
    copy.transform().set_position(position);
    // The fm:: prefix is needed because the member Pheromon, a template reference, hides the class
    // of that name inside Loader.
    auto* marker = copy.get<fm::Pheromon>();
    if (!marker) return;
    marker->pointer_direction = direction;
    // Callers pass no life time, so every marker built here starts at 1000.
    marker->life_time = 1000.0f;
    marker->info.clear();
    if (colony) colony->playerpheromn.push_back(marker);
}

bool Loader::update_spawner(std::int32_t current_n, std::int32_t killed_delay, std::int32_t index) {
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // unsigned number.
    if (!colony || index < 0 || static_cast<std::size_t>(index) >= colony->spawner.size()) return false;
    Spawner* s = colony->spawner[static_cast<std::size_t>(index)].get();
    if (!s) return false;
    s->killed_delay = killed_delay;
    s->current_N = current_n;
    // The killed count is derived from the spawner's own N and not passed in: with N at 10 and 7
    // insects left it becomes 3.
    s->killed_insects = s->N - current_n;
    return true;
}

}  // namespace fm
