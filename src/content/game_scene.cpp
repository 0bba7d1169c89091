#include "content/game_scene.hpp"

#include "colony/ant_colony.hpp"
#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/colony_task_manager.hpp"
#include "content/ant_templates.hpp"
#include "content/brood_templates.hpp"
#include "content/food/food_content.hpp"
#include "content/insects/insect_content.hpp"
#include "content/outer_ground.hpp"
#include "content/player/player_actions_content.hpp"
#include "content/player/player_content.hpp"
#include "content/nest/starting_nest.hpp"
#include "content/terrain_generator.hpp"
#include "engine/layers.hpp"
#include "engine/light.hpp"
#include "engine/mesh.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "nest/chamber.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "player/info.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

// Every game scene stands on the same ground, so a navigation mesh cached for one serves all.
constexpr std::uint64_t terrain_seed = 20261223;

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
void set_up_physics_layers(Scene& scene) {
    PhysicsWorld& physics = PhysicsWorld::of(scene);
    for (int creatures : {layers::ants, layers::insects}) physics.set_layers_collide(creatures, layers::nest, false);
    for (int other : {layers::default_layer, layers::nest, layers::pheromones, layers::terrain, layers::insects})
        physics.set_layers_collide(layers::pheromones, other, false);
}

// The player's ant brings the cameras.
void build_lights(Scene& scene) {
    scene.settings.sky_material = "surface";
    SceneObject& sun = scene.create("Sun");
    sun.transform().set_rotation(euler(50.0f, -30.0f, 0.0f));
    sun.add<Light>().intensity = 1.0f;
}

// The pieces become nest pieces: colliders on their surfaces, navigation sources on their floors,
// a link on the root, and the Chamber record that lists their points once they are open.
void equip_nest_piece(SceneObject& piece, AntColony& colony, bool is_chamber) {
    for (Transform* child : piece.transform().children()) {
        SceneObject& part = child->object();
        if (!part.get<MeshFilter>()) continue;
        part.add<MeshCollider>();
        // The entrance is an open cutting, so the surface joins its floor at the mouth: no piece
        // needs the terrain left out of the navigation mesh.
        part.add<NavSource>();
    }
    piece.add<NavLink>();
    Chamber& chamber = piece.add<Chamber>();
    chamber.colony = &colony;
    chamber.is_chamber = is_chamber;
    chamber.is_active = true;
}

// The message log's line at the top of the screen, and the texts of its messages by number.
Info& build_message_log(Scene& scene, SceneObject& canvas) {
    SceneObject& line = scene.create("Message Line", &canvas);
    ui::Text& text = line.add<ui::Text>();
    text.anchor = {0.5f, 1.0f};
    text.pivot = {0.5f, 1.0f};
    text.offset = {0.0f, -12.0f};
    text.size = {640.0f, 28.0f};
    text.font_size = 18.0f;
    text.color = Color::white();
    text.alignment = ui::TextAlign::center;
    Info& info = scene.create("Info").add<Info>();
    info.txt = &text;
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
    build_lights(scene);
    set_up_physics_layers(scene);
    Terrain& terrain = build_terrain(scene);
    SceneObject& colony_object = scene.create("Colony");
    AntColony& colony = colony_object.add<AntColony>();

    const NestLayout nest = build_starting_nest(scene);
    for (int i = 0; i < static_cast<int>(nest.pieces.size()); ++i)
        if (SceneObject* piece = nest.pieces[static_cast<std::size_t>(i)].get())
            equip_nest_piece(*piece, colony, i != entrance_piece);

    colony.nest = &place(scene, "Nest", nest.nest);
    SceneObject& entrance = place(scene, "Nest Entrance", nest.nest_entrance);
    entrance.transform().set_forward(nest.nest_entrance_forward);
    colony.nest_entrance = &entrance;
    colony.food_chamber = &place(scene, "Food Chamber", nest.food_chamber);
    colony.protein_chamber = &place(scene, "Protein Chamber", nest.protein_chamber);
    colony.larva_chamber = &place(scene, "Larva Chamber", nest.larva_chamber);
    colony.puppae_chamber = &place(scene, "Pupa Chamber", nest.pupa_chamber);
    colony.terrain_area_x = {20.0f, 960.0f};
    colony.terrain_area_z = {25.0f, 960.0f};

    SceneObject& saver = scene.create("Saver");
    Data_Manager& data = saver.add<Data_Manager>();
    colony.data = &data;
    SceneObject& canvas = scene.create("Player Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>();
    Info& messages = build_message_log(scene, canvas);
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
    Player_Brain& player = build_player(scene, species, {&colony, &terrain, &loader, &canvas, nest.nest});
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
    // The ground is complete: the navigation mesh builds (or comes from the cache) meanwhile.
    NavMeshWorld::of(scene).build();
}

}  // namespace fm::content
