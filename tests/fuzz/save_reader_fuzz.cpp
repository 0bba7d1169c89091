// libFuzzer target of the saved-game reader: any bytes are read as a saved game, the way
// load_saved_game reads a file, by the real reader and world builder into a small game scene
// whose templates (nest pieces included) carry the game's components, and one frame then runs so
// that what was built also starts. Nothing may crash, hang or leak, and nothing may stand outside
// the world.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "agents/ant_behaviour.hpp"
#include "agents/ant_behaviour_queen.hpp"
#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "player/info.hpp"
#include "player/player_brain.hpp"
#include "world/animator_object.hpp"
#include "world/food.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

// The reader's own bound on places, with the lift the builder gives loose objects.
constexpr float world_reach = 10000.0f + 2.0f;
constexpr int spawner_count = 2;

// The ground the game stands on, flat and coarse: what is read, not the terrain, is under test.
Terrain& build_ground(Scene& scene) {
    SceneObject& o = scene.create("Terrain");
    o.set_tag("terrain");
    Terrain& terrain = o.add<Terrain>();
    constexpr int samples = 33;
    terrain.data = std::make_shared<TerrainData>(samples, 1000.0f, std::vector<float>(samples * samples, 100.0f));
    o.add<TerrainCollider>();
    return terrain;
}

SceneObject& place(Scene& scene, const char* name, const Vec3& at) {
    SceneObject& o = scene.create(name);
    o.transform().set_position(at);
    return o;
}

SceneObject& inactive(Scene& scene, const char* name) {
    SceneObject& o = scene.create(name);
    o.set_active(false);
    return o;
}

// An ant as the game's templates make one, less its model and its navigation agent: without
// agents no navigation mesh is built, which would cost a hundred times the reading.
template <typename Record, typename Reactions>
SceneObject& ant_template(Scene& scene, const char* name, AntColony& colony, Terrain& terrain) {
    SceneObject& body = inactive(scene, name);
    body.add<Animator>();
    body.add<Animator_Object>();
    body.add<CapsuleCollider>();
    body.add<SphereCollider>().set_trigger(true);
    body.add<Reactions>();
    Record& record = body.add<Record>();
    record.colony = &colony;
    record.terrain = &terrain;
    return body;
}

// A loose body that falls and can be carried.
SceneObject& loose_template(Scene& scene, const char* name, AntColony& colony) {
    SceneObject& o = inactive(scene, name);
    o.add<BoxCollider>();
    o.add<Rigidbody>().set_mass(0.1f);
    o.add<Grabable_Object>().colony = &colony;
    return o;
}

SceneObject& food_template(Scene& scene, const char* name, AntColony& colony) {
    SceneObject& o = loose_template(scene, name, colony);
    o.get<Grabable_Object>()->is_food = true;
    o.add<Food>();
    return o;
}

SceneObject& source_template(Scene& scene, const char* name, std::int32_t type, FoodSourceGenerator& generator,
                             SceneObject& piece) {
    SceneObject& o = inactive(scene, name);
    o.set_tag("food_source");
    o.add<SphereCollider>();
    Food_Source& source = o.add<Food_Source>();
    source.type = type;
    source.food_piece = &piece;
    source.food_soruce_gen = &generator;
    return o;
}

// A nest piece template under one of the game's piece names: a Chamber with its inside point and
// two wall blocks, without meshes or navigation, so that "n" records build, open and dig pieces.
void piece_template(Scene& scene, const char* name, AntColony& colony, SceneObject& dirt) {
    SceneObject& root = inactive(scene, name);
    scene.create("Inside", &root).set_tag("pos_point");
    Chamber& chamber = root.add<Chamber>();
    chamber.colony = &colony;
    for (const float x : {1.5f, -1.5f}) {
        SceneObject& wall = scene.create("Wall", &root);
        wall.transform().set_local_position({x, 1.0f, 0.0f});
        wall.add<BoxCollider>();
        SceneObject& end = scene.create("End", &root);
        end.transform().set_local_position({x, 1.0f, -6.0f});
        DirtBlock& block = wall.add<DirtBlock>();
        block.end_pos = &end;
        block.dirt_pice = &dirt;
        chamber.rock.push_back(&wall);
    }
}

// The starting nest's pieces, which built pieces follow in the nest's list, and the templates.
void build_nest(Scene& scene, AntColony& colony, SceneObject& dirt) {
    Nest_Info& nest = scene.create("Nest_Info").add<Nest_Info>();
    colony.nest_info = &nest;
    for (std::size_t i = 0; i < Nest_Info::starting_pieces; ++i) {
        SceneObject& o = scene.create("Start");
        Chamber& c = o.add<Chamber>();
        c.colony = &colony;
        c.is_active = true;
        nest.chmaber_list.push_back(&o);
    }
    for (const char* name : {"Tunnel_Straight", "Tunnel_Left", "Tunnel_Right", "Tunnel_Down", "Chamber_Small",
                             "Chamber_Hall"})
        piece_template(scene, name, colony, dirt);
}

// The parts of a game scene that the reader and the builder reach, wired as the game wires them.
void build_reading_scene(Scene& scene) {
    Terrain& terrain = build_ground(scene);
    AntColony& colony = scene.create("Colony").add<AntColony>();
    colony.nest = &place(scene, "Nest", {470, 100, -30});
    colony.nest_entrance = &place(scene, "Nest Entrance", {480, 100, 0});
    colony.food_chamber = &place(scene, "Food Chamber", {435, 100, -16});
    colony.larva_chamber = &place(scene, "Larva Chamber", {509, 100, -16});
    colony.protein_chamber = &place(scene, "Protein Chamber", {435, 100, -28});
    colony.puppae_chamber = &place(scene, "Pupa Chamber", {509, 100, -28});
    Data_Manager& data = scene.create("Saver").add<Data_Manager>();
    colony.data = &data;
    Info& messages = scene.create("Info").add<Info>();

    Loader& loader = scene.create("Loader").add<Loader>();
    loader.ant = &ant_template<Ant_Brain, Ant_Behaviour>(scene, "Worker", colony, terrain);
    loader.soldier = &ant_template<Ant_Brain, Ant_Behaviour>(scene, "Soldier", colony, terrain);
    loader.male = &ant_template<Ant_Brain, Ant_Behaviour>(scene, "Male", colony, terrain);
    loader.queen = &ant_template<Ant_Queen_Brain, Ant_Behaviour_Queen>(scene, "Queen", colony, terrain);

    SceneObject& larva = loose_template(scene, "Larva", colony);
    Larva_Brain& larva_brain = larva.add<Larva_Brain>();
    larva_brain.colony = &colony;
    larva_brain.msg_system = &messages;
    larva_brain.PuppyMesh = &scene.create("Pupa", &larva);
    larva_brain.species = loader.ant;
    larva_brain.queen_species = loader.queen;
    larva_brain.male_species = loader.male;
    loader.larva = &larva;
    SceneObject& egg = loose_template(scene, "Egg", colony);
    egg.set_tag("egg");
    Egg& egg_record = egg.add<Egg>();
    egg_record.larva = &larva;
    egg_record.msg_system = &messages;
    loader.egg = &egg;

    loader.apple = &food_template(scene, "Apple Piece", colony);
    loader.berry = &food_template(scene, "Berry", colony);
    loader.protein = &food_template(scene, "Insect Protein", colony);
    loader.dirt = &loose_template(scene, "Dirt", colony);
    build_nest(scene, colony, *loader.dirt);
    loader.nest_wall = &inactive(scene, "Wall");
    loader.nest_wall->add<BoxCollider>();
    loader.Pheromon = &inactive(scene, "Pheromone");
    loader.Pheromon->add<Pheromon>();
    loader.Pheromon->add<SphereCollider>().set_trigger(true);

    FoodSourceGenerator& sources = scene.create("Food Source Generator").add<FoodSourceGenerator>();
    sources.terrain = &terrain;
    sources.apple = &source_template(scene, "Apple", 1, sources, *loader.apple);
    sources.orange = &source_template(scene, "Orange", 0, sources, *loader.apple);

    // Spawners only for their counts: inactive, they spawn nothing.
    for (int i = 0; i < spawner_count; ++i) {
        Spawner& s = inactive(scene, "Spawner").add<Spawner>();
        s.N = 5;
        colony.spawner.push_back(&s);
    }
    // The player's ant only as a place and its energy: inactive, it needs no cameras or panels.
    SceneObject& player = inactive(scene, "player");

    loader.colony = &colony;
    loader.data = &data;
    loader.food_generator = &sources;
    loader.world_built = true;  // the reader is driven directly, not through the start routine
    data.player = &player.add<Player_Brain>();
    data.colony = &colony;
    data.source_generator = &sources;
    data.generator = &loader;
}

bool inside_world(const Vec3& v) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::abs(v[i]) > world_reach) return false;
    return true;
}

void check_world(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (o->transform().parent()) continue;  // children follow their root
        if (!inside_world(o->transform().position())) {
            const Vec3 at = o->transform().position();
            std::fprintf(stderr, "\"%s\" stands outside the world, at %g %g %g\n", o->name().c_str(), at.x, at.y, at.z);
            std::abort();
        }
    }
}

struct Reading {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "formicary-fuzz-data";
    Engine engine{[this] {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = folder;
        return c;
    }()};
    int scene_index = engine.scenes().add("reading", build_reading_scene);
    // Each input leaves the engine as it found it, so that libFuzzer's leak check, which looks
    // at inputs that free less than they take, sees only real leaks.
    int empty_scene_index = engine.scenes().add("empty", [](Scene&) {});
};

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fm::Reading reading;
    fm::Engine& engine = reading.engine;
    engine.load_scene_now(reading.scene_index);
    fm::Data_Manager* data = engine.scene().find_component<fm::Data_Manager>();
    data->load_save_text(std::string_view(reinterpret_cast<const char*>(bytes), size));
    engine.step(fm::Time::headless_frame);
    fm::check_world(engine.scene());
    engine.load_scene_now(reading.empty_scene_index);
    engine.log().clear();
    return 0;
}
