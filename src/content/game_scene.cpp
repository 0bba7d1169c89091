#include "content/game_scene.hpp"

#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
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
#include "content/player/game_speed_controls.hpp"
#include "content/player/game_screens.hpp"
#include "content/player/piece_icons.hpp"
#include "content/player/player_actions_content.hpp"
#include "content/player/player_content.hpp"
#include "content/player/player_surroundings.hpp"
#include "content/nest/starting_nest.hpp"
#include "content/nest_view/nest_canvas.hpp"
#include "content/terrain_generator.hpp"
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

Terrain& build_terrain(Scene& scene) {
    SceneObject& o = scene.create("Terrain");
    o.set_tag("terrain");
    o.set_layer(layers::terrain);
    Terrain& terrain = o.add<Terrain>();
    terrain.data = std::make_shared<TerrainData>(generate_terrain(terrain_seed));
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

}  // namespace

void build_game_scene(Scene& scene, const Species& species) {
    build_sky(scene);
    set_up_physics_layers(scene);
    Terrain& terrain = build_terrain(scene);
    SceneObject& colony_object = scene.create("Colony");
    AntColony& colony = colony_object.add<AntColony>();
    ColonyHistory& history = colony_object.add<ColonyHistory>();
    history.colony = &colony;

    const NestLayout nest = build_starting_nest(scene);
    for (int i = 0; i < static_cast<int>(nest.pieces.size()); ++i)
        if (SceneObject* piece = nest.pieces[static_cast<std::size_t>(i)].get())
            equip_nest_piece(*piece, colony, i != entrance_piece);
    Nest_Info& nest_info = build_nest_info(scene, colony, nest);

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
    Data_Manager& data = saver.add<Data_Manager>();
    colony.data = &data;
    SceneObject& canvas = scene.create("Player Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>();
    Info& messages = build_message_log(scene);
    const NestTemplates nest_templates = build_nest_templates(scene, colony);
    ColonyTaskManager& tasks = scene.create("Task Manager").add<ColonyTaskManager>();
    tasks.colony = &colony;
    colony.task_manager = &tasks;

    SceneObject& marker = scene.create("Marker");
    marker.set_active(false);

    ColonyRefs refs;
    refs.colony = &colony;
    refs.terrain = &terrain;
    refs.messages = &messages;
    refs.pheromone = &build_pheromone_template(scene, "Pheromone");
    refs.alarm_pheromone = &build_pheromone_template(scene, "Alarm Pheromone");
    const AntTemplates ants = build_ant_templates(scene, species, refs);
    const BroodTemplates brood = build_brood_templates(scene, refs, ants, &canvas);
    // Ants lay what hatches into ants: the egg is known only now.
    for (const Ref<SceneObject>& t : {ants.worker, ants.soldier, ants.male, ants.queen})
        if (auto* record = t->get<Ant_Brain>()) record->egg = brood.egg;

    const FoodContent food = build_food(scene, {&colony, &terrain});
    Loader& loader = scene.create("Loader").add<Loader>();
    // Before the player's screens, whose pop-ups lie over it.
    build_game_speed_controls(canvas);
    Player_Brain& player = build_player(scene, species, {&colony, &terrain, &loader, &canvas, nest.nest});
    if (SceneObject* popup = player.build_panel.get()) build_build_panel(*popup, nest_info, nest_templates);
    SceneObject& sound = build_player_surroundings(scene, player.object());
    build_settings_canvas(scene, {&terrain, player.camera_manager, &sound});
    equip_player_actions(player, {brood.egg, &colony});
    // Larvae show their labels to the player's ant when it looks at them.
    if (auto* larva = brood.larva ? brood.larva->get<Larva_Brain>() : nullptr) larva->player = &player.object();
    build_insects_and_spawners(scene, {&colony, &terrain, &player.object()});

    loader.food_generator = food.generator;
    loader.berry = food.berry;
    loader.apple = food.apple;
    loader.protein = food.protein;
    loader.colony = &colony;
    loader.data = &data;
    loader.ant = ants.worker;
    loader.soldier = ants.soldier;
    loader.male = ants.male;
    loader.queen = ants.queen;
    loader.larva = brood.larva;
    loader.egg = brood.egg;
    loader.Pheromon = refs.pheromone;
    loader.dirt = nest_templates.dirt;
    give_piece_icons(canvas);
    build_nest_view({&colony, player.camera_manager.get(), &data, &loader, &nest_info, &nest_templates, &canvas});
    data.player = &player;
    data.colony = &colony;
    data.nest = &nest_info;
    data.source_generator = food.generator;
    data.generator = &loader;
    data.history = &history;
    // Last: the screens switch between every canvas the scene has.
    build_game_screens(canvas, player, data);
    // The ground is complete: the navigation mesh builds (or comes from the cache) meanwhile.
    // Its crowd holds every creature of a colony grown far past a new game's (add_ants).
    NavMeshWorld& navigation = NavMeshWorld::of(scene);
    navigation.max_agents = crowd_capacity;
    navigation.build();
}

}  // namespace fm::content
