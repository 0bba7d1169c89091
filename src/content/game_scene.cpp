#include "content/game_scene.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "colony/ant_colony.hpp"
#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "camera/camera_manager.hpp"
#include "colony/colony_task_manager.hpp"
#include "content/ant_templates.hpp"
#include "content/brood_templates.hpp"
#include "content/food/food_content.hpp"
#include "content/frontend/settings_panel.hpp"
#include "content/insects/insect_content.hpp"
#include "content/outer_ground.hpp"
#include "content/nest/build_panel_layout.hpp"
#include "content/nest/nest_piece.hpp"
#include "content/nest/nest_record.hpp"
#include "content/nest/nest_site.hpp"
#include "content/nest/nest_templates.hpp"
#include "content/player/game_screens.hpp"
#include "content/player/piece_icons.hpp"
#include "content/player/player_actions_content.hpp"
#include "content/player/player_content.hpp"
#include "content/player/player_surroundings.hpp"
#include "content/nest/starting_nest.hpp"
#include "content/nest_view/nest_canvas.hpp"
#include "content/terrain_generator.hpp"
#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "player/info.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

// Every game scene stands on the same ground, so a navigation mesh cached for one serves all.
constexpr std::uint64_t terrain_seed = 20261223;
// Ten thousand ants and the insects of the spawners, with room to spare.
constexpr int crowd_capacity = 12288;
// How far the scouts range from the entrance at the start of a game.
constexpr float exploration_range = 900.0f;
static_assert(nest_site::entrance_x - exploration_range * 0.5f > 0.0f &&
                  nest_site::entrance_x + exploration_range * 0.5f < terrain_size &&
                  nest_site::mouth_z + exploration_range < terrain_size,
              "the scouts' area must lie on the terrain");

Terrain& build_terrain(Scene& scene, std::vector<float> heights) {
    SceneObject& o = scene.create("Terrain");
    o.set_tag("terrain");
    o.set_layer(layers::terrain);
    Terrain& terrain = o.add<Terrain>();
    terrain.data = std::make_shared<TerrainData>(terrain_resolution, terrain_size, std::move(heights));
    o.add<TerrainCollider>();
    build_outer_ground(scene, *terrain.data);
    return terrain;
}

// Which layers need to meet. Creatures move on the navigation mesh, not by contacts, so their
// bodies and senses need nothing from the nest's walls; scent markers matter only to the ants.
// An ant's senses look for food, insects, scent, loose objects and dirt, never for a nest mate
// (the player's ant is on another layer and meets ants through its own senses), so ants pass
// each other unseen: in a crowd of thousands those pairs would be most of the physics' work.
void set_up_physics_layers(Scene& scene) {
    PhysicsWorld& physics = PhysicsWorld::of(scene);
    physics.set_layers_collide(layers::ants, layers::ants, false);
    for (int creatures : {layers::ants, layers::insects})
        for (int nest : {layers::nest, layers::nest_roof}) physics.set_layers_collide(creatures, nest, false);
    for (int other : {layers::default_layer, layers::nest, layers::nest_roof, layers::pheromones, layers::terrain,
                      layers::insects, layers::loose_dirt})
        physics.set_layers_collide(layers::pheromones, other, false);
    // Dug-out dirt lies in heaps of hundreds of pieces; touching each other they would keep the
    // whole heap busy for nothing, so they only rest on the nest's floors.
    physics.set_layers_collide(layers::loose_dirt, layers::loose_dirt, false);
}

// The player's ant brings the cameras, and the sun that dims when it goes underground.
void build_sky(Scene& scene) { scene.settings.sky_material = "surface"; }

// The message log and the texts of its messages by number; its line is on the player's canvas.
Info& build_message_log(Scene& scene) {
    Info& info = scene.create("Info").add<Info>();
    info.messages = {"Welcome! Your colony is waking up.", "", "The queen is laying an egg.",
                     "An egg has hatched into a larva.", "A new ant has hatched."};
    return info;
}

SceneObject& place(Scene& scene, const char* name, const Vec3& at) {
    SceneObject& o = scene.create(name);
    o.transform().set_position(at);
    return o;
}

// What the build's steps hand on to the later ones. The scene's objects it points to stay put
// between steps: nothing runs in a scene that is being built.
struct GameBuild {
    GameBuild(Scene& s, const Species& kind) : scene(s), species(kind) {}
    Scene& scene;
    const Species& species;
    std::vector<float> heights;  // the terrain's, made a band of rows a step
    Terrain* terrain = nullptr;
    AntColony* colony = nullptr;
    NestLayout nest;
    Nest_Info* nest_info = nullptr;
    Data_Manager* data = nullptr;
    SceneObject* canvas = nullptr;
    Info* messages = nullptr;
    NestTemplates nest_templates;
    ColonyRefs refs;
    AntTemplates ants;
    BroodTemplates brood;
    FoodContent food;
    Loader* loader = nullptr;
    Player_Brain* player = nullptr;
};

// The terrain's heights take the longest of the build: a band of rows a step.
constexpr int terrain_bands = 8;

void set_up_sky_and_physics(GameBuild& b) {
    build_sky(b.scene);
    set_up_physics_layers(b.scene);
}

void build_ground(GameBuild& b) { b.terrain = &build_terrain(b.scene, std::move(b.heights)); }

void build_nest_and_colony(GameBuild& b) {
    Scene& scene = b.scene;
    SceneObject& colony_object = scene.create("Colony");
    AntColony& colony = colony_object.add<AntColony>();
    b.colony = &colony;

    b.nest = build_starting_nest(scene);
    const NestLayout& nest = b.nest;
    for (int i = 0; i < static_cast<int>(nest.pieces.size()); ++i)
        if (SceneObject* piece = nest.pieces[static_cast<std::size_t>(i)].get())
            equip_nest_piece(*piece, colony, i != entrance_piece);
    b.nest_info = &build_nest_info(scene, colony, nest);

    colony.nest = &place(scene, "Nest", nest.nest);
    SceneObject& entrance = place(scene, "Nest Entrance", nest.nest_entrance);
    entrance.transform().set_forward(nest.nest_entrance_forward);
    colony.nest_entrance = &entrance;
    colony.food_chamber = &place(scene, "Food Chamber", nest.food_chamber);
    colony.protein_chamber = &place(scene, "Protein Chamber", nest.protein_chamber);
    colony.larva_chamber = &place(scene, "Larva Chamber", nest.larva_chamber);
    colony.puppae_chamber = &place(scene, "Pupa Chamber", nest.pupa_chamber);
    // The surface lies in front of the entrance, towards +z: scouts range out along z and to
    // either side of the entrance along x, as the colony panel's range slider lays the area out
    // for a range running along z. The range keeps the whole area on the terrain.
    colony.terrain_area_z = {25.0f, exploration_range};
    colony.terrain_area_x = {-exploration_range * 0.5f, exploration_range * 0.5f};

    SceneObject& saver = scene.create("Saver");
    b.data = &saver.add<Data_Manager>();
    colony.data = b.data;
    SceneObject& canvas = scene.create("Player Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>();
    b.canvas = &canvas;
    b.messages = &build_message_log(scene);
    b.nest_templates = build_nest_templates(scene, colony);
    ColonyTaskManager& tasks = scene.create("Task Manager").add<ColonyTaskManager>();
    tasks.colony = &colony;
    colony.task_manager = &tasks;

    SceneObject& marker = scene.create("Marker");
    marker.set_active(false);
}

void build_creature_templates(GameBuild& b) {
    Scene& scene = b.scene;
    b.refs.colony = b.colony;
    b.refs.terrain = b.terrain;
    b.refs.messages = b.messages;
    b.refs.pheromone = &build_pheromone_template(scene, "Pheromone");
    b.refs.alarm_pheromone = &build_pheromone_template(scene, "Alarm Pheromone");
    b.ants = build_ant_templates(scene, b.species, b.refs);
    b.brood = build_brood_templates(scene, b.refs, b.ants, b.canvas);
    // Ants lay what hatches into ants: the egg is known only now.
    for (const Ref<SceneObject>& t : {b.ants.worker, b.ants.soldier, b.ants.male, b.ants.queen})
        if (auto* record = t->get<Ant_Brain>()) record->egg = b.brood.egg;
}

void build_food_and_player(GameBuild& b) {
    Scene& scene = b.scene;
    b.food = build_food(scene, {b.colony, b.terrain});
    b.loader = &scene.create("Loader").add<Loader>();
    Player_Brain& player = build_player(scene, b.species, {b.colony, b.terrain, b.loader, b.canvas, b.nest.nest});
    b.player = &player;
    if (SceneObject* popup = player.build_panel.get()) build_build_panel(*popup, *b.nest_info, b.nest_templates);
    SceneObject& sound = build_player_surroundings(scene, player.object());
    build_settings_canvas(scene, {b.terrain, player.camera_manager, &sound});
    equip_player_actions(player, {b.brood.egg, b.colony});
    // Larvae show their labels to the player's ant when it looks at them.
    if (auto* larva = b.brood.larva ? b.brood.larva->get<Larva_Brain>() : nullptr) larva->player = &player.object();
}

void build_insects(GameBuild& b) { build_insects_and_spawners(b.scene, {b.colony, b.terrain, &b.player->object()}); }

void build_world_builder_and_screens(GameBuild& b) {
    Loader& loader = *b.loader;
    Data_Manager& data = *b.data;
    loader.food_generator = b.food.generator;
    loader.berry = b.food.berry;
    loader.apple = b.food.apple;
    loader.protein = b.food.protein;
    loader.colony = b.colony;
    loader.data = &data;
    loader.ant = b.ants.worker;
    loader.soldier = b.ants.soldier;
    loader.male = b.ants.male;
    loader.queen = b.ants.queen;
    loader.larva = b.brood.larva;
    loader.egg = b.brood.egg;
    loader.Pheromon = b.refs.pheromone;
    loader.dirt = b.nest_templates.dirt;
    give_piece_icons(*b.canvas);
    build_nest_view({b.colony, b.player->camera_manager.get(), &data, &loader, b.nest_info, &b.nest_templates, b.canvas});
    data.player = b.player;
    data.colony = b.colony;
    data.nest = b.nest_info;
    data.source_generator = b.food.generator;
    data.generator = &loader;
    // Last: the screens switch between every canvas the scene has.
    build_game_screens(*b.canvas, *b.player, data);
}

// The ground is complete: the navigation mesh builds (or comes from the cache) meanwhile. Its
// crowd holds every creature of a colony grown far past a new game's (add_ants).
void start_navigation(GameBuild& b) {
    NavMeshWorld& navigation = NavMeshWorld::of(b.scene);
    navigation.max_agents = crowd_capacity;
    navigation.build();
}

}  // namespace

// In steps of a few milliseconds each, so that a window's loading screen moves on between
// them; the steps run in this order, each on what the ones before it built.
void build_game_scene(Scene& scene, const Species& species) {
    const auto build = std::make_shared<GameBuild>(scene, species);
    Engine& engine = scene.engine();
    engine.add_build_step([build] { set_up_sky_and_physics(*build); });
    for (int band = 0; band < terrain_bands; ++band)
        engine.add_build_step([build, band] {
            const int rows = (terrain_resolution + terrain_bands - 1) / terrain_bands;
            generate_terrain_rows(terrain_seed, band * rows, (band + 1) * rows, build->heights);
        });
    for (void (*step)(GameBuild&) : {build_ground, build_nest_and_colony, build_creature_templates, build_food_and_player,
                                     build_insects, build_world_builder_and_screens, start_navigation})
        engine.add_build_step([build, step] { step(*build); });
}

}  // namespace fm::content
