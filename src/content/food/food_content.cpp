#include "content/food/food_content.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "colony/ant_colony.hpp"
#include "content/food/food_models.hpp"
#include "content/nest/nest_site.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/food.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {

namespace {

// The new game's two sources stand on the surface ahead of the entrance, 70 and 98 units out,
// where the first scouts walk as they leave it.
constexpr float first_source_x = 486.0f, first_source_z = 88.0f;
constexpr float second_source_x = 528.0f, second_source_z = 104.0f;

// Berries lie scattered in front of the entrance, on the surface beyond the nest's edge.
constexpr int berry_count = 12;
constexpr std::uint64_t berry_seed = 7;
constexpr float berry_near = 40.0f, berry_far = 160.0f;
constexpr float berry_min_z = 30.0f;

struct PieceValues {
    const char* piece_name;
    float enegy_amount;
    float protein_amout;
};
// Each of the player's bites halves a piece's energy: a fruit or protein piece lasts five bites, a
// berry four. The colony counts every piece alike.
constexpr PieceValues fruit_values{"Apple piece", 5.0f, 0.1f};
constexpr PieceValues berry_values{"Berry", 3.0f, 0.0f};
constexpr PieceValues protein_values{"Insect protein", 5.0f, 1.0f};
// Held just in front of the mandibles.
constexpr float mandible_offset = 0.5f;
constexpr float piece_mass = 0.05f;

Vec3 on_ground(const Terrain* terrain, float x, float z, float lift = 0.0f) {
    const float y = terrain ? terrain->sample_height({x, 0.0f, z}) : 0.0f;
    return {x, y + lift, z};
}

void add_piece_model(SceneObject& o, Mesh mesh) {
    o.add<MeshFilter>().mesh = std::make_shared<const Mesh>(std::move(mesh));
    o.add<MeshRenderer>();
}

// A piece falls and lands where it is put down, and an ant's senses touch its box.
SceneObject& piece_template(Scene& scene, const char* name, Mesh mesh, const Vec3& box, const PieceValues& values,
                            const FoodRefs& refs) {
    SceneObject& piece = scene.create(name);
    add_piece_model(piece, std::move(mesh));
    piece.add<BoxCollider>().set_size(box);
    piece.add<Rigidbody>().set_mass(piece_mass);
    Grabable_Object& g = piece.add<Grabable_Object>();
    g.is_food = true;
    g.piece_name = values.piece_name;
    g.mandibeloffset = mandible_offset;
    g.colony = refs.colony;
    g.enegy_amount = values.enegy_amount;
    g.protein_amout = values.protein_amout;
    piece.add<Food>();
    piece.set_active(false);
    return piece;
}

// A source is solid: the player's ant walks round it, and an ant's senses touch its surface.
SceneObject& source_template(Scene& scene, const char* name, Mesh mesh, std::int32_t type, const Ref<SceneObject>& piece) {
    SceneObject& source = scene.create(name);
    source.set_tag("food_source");
    add_piece_model(source, std::move(mesh));
    source.add<MeshCollider>();
    Food_Source& food = source.add<Food_Source>();
    food.name = name;
    food.type = type;
    food.food_piece = piece;
    source.set_active(false);
    return source;
}

SceneObject& start_point(Scene& scene, const char* name, SceneObject& parent, const Vec3& at) {
    SceneObject& point = scene.create(name, &parent);
    point.transform().set_position(at);
    return point;
}

void scatter_berries(Scene& scene, const SceneObject& berry, const Terrain* terrain) {
    Random random(berry_seed);  // the same berries in every scene run, whatever the game's seed
    const Vec3 entrance{nest_site::entrance_x, 0.0f, nest_site::mouth_z};
    for (int i = 0; i < berry_count; ++i) {
        const float angle = degrees_to_radians(random.range(10.0f, 170.0f));
        const float d = random.range(berry_near, berry_far);
        const float x = entrance.x + d * std::cos(angle);
        const float z = std::max(entrance.z + d * std::sin(angle), berry_min_z);
        SceneObject& copy = scene.instantiate(berry);
        copy.transform().set_position(on_ground(terrain, x, z, berry_size.y * 0.5f));
        copy.transform().set_rotation(angle_axis(random.range(0.0f, 360.0f), axis::up));
        copy.set_active(true);
    }
}

}  // namespace

FoodContent build_food(Scene& scene, const FoodRefs& refs) {
    const Terrain* terrain = refs.terrain.get();
    FoodContent out;
    out.apple = &piece_template(scene, "Apple Piece",
                                fruit_piece_mesh(Color{0.72f, 0.10f, 0.08f, 1.0f}, Color{0.96f, 0.92f, 0.70f, 1.0f}),
                                fruit_piece_size, fruit_values, refs);
    const Ref<SceneObject> orange_piece =
        &piece_template(scene, "Orange Piece", fruit_piece_mesh(Color{0.95f, 0.52f, 0.08f, 1.0f}, Color{1.0f, 0.68f, 0.25f, 1.0f}),
                        fruit_piece_size, fruit_values, refs);
    out.berry = &piece_template(scene, "Berry", berry_mesh(), berry_size, berry_values, refs);
    out.protein = &piece_template(scene, "Insect Protein", protein_piece_mesh(), protein_piece_size, protein_values, refs);
    out.apple_source = &source_template(scene, "Apple", apple_mesh(), 1, out.apple);
    out.orange_source = &source_template(scene, "Orange", orange_mesh(), 0, orange_piece);

    SceneObject& o = scene.create("Food Source Generator");
    FoodSourceGenerator& generator = o.add<FoodSourceGenerator>();
    generator.terrain = refs.terrain;
    generator.apple = out.apple_source;
    generator.orange = out.orange_source;
    generator.first_one = &start_point(scene, "First Food Source", o, on_ground(terrain, first_source_x, first_source_z));
    generator.second_one = &start_point(scene, "Second Food Source", o, on_ground(terrain, second_source_x, second_source_z));
    out.apple_source->get<Food_Source>()->food_soruce_gen = &generator;
    out.orange_source->get<Food_Source>()->food_soruce_gen = &generator;
    out.generator = &generator;

    scatter_berries(scene, *out.berry, terrain);
    return out;
}

}  // namespace fm::content
