#include "content/player/player_actions_content.hpp"

#include <string>

#include "content/ant_templates.hpp"
#include "content/models/primitives.hpp"
#include "content/models/sound_clips.hpp"
#include "content/player/player_action_canvas.hpp"
#include "engine/audio_source.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "player/player_brain.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {

namespace {

const Color earth{0.42f, 0.30f, 0.19f, 1.0f};
const Color dust_colour{0.62f, 0.52f, 0.38f, 0.55f};

// The wall's near face stands where the mandibles were, so that the builder is not inside it.
constexpr Vec3 wall_size{3.2f, 2.6f, 0.8f};
constexpr float wall_sunk = 0.6f;  // below the mandibles, into the floor

void add_model(SceneObject& o, Mesh mesh) {
    o.add<MeshFilter>().mesh = share(std::move(mesh));
    o.add<MeshRenderer>();
}

// A puff of dust: a few grains hanging in the air in front of the mandibles.
SceneObject& dust_template(Scene& scene) {
    SceneObject& dust = scene.create("Dirt Effect");
    dust.set_layer(layers::ignore_raycast);
    Mesh puff;
    const Vec3 grains[] = {{0.0f, 0.1f, 0.0f}, {0.3f, 0.3f, 0.1f}, {-0.25f, 0.25f, -0.1f}, {0.1f, 0.5f, 0.2f},
                           {-0.1f, 0.05f, 0.3f}, {0.2f, 0.0f, -0.25f}};
    for (const Vec3& g : grains) append(puff, sphere_mesh(0.09f, 5, 3, dust_colour), pose_matrix(g));
    add_model(dust, std::move(puff));
    dust.set_active(false);
    return dust;
}

// Loose dirt: the ants that keep the nest clear carry it out (tag "obj", type "dirt").
SceneObject& dirt_template(Scene& scene, const Ref<AntColony>& colony) {
    SceneObject& dirt = scene.create("Dirt Piece");
    dirt.set_tag("obj");
    add_model(dirt, ellipsoid({0.32f, 0.22f, 0.28f}, 6, 4, earth));
    // A clod lies where it falls: a ball would roll off down any slope.
    dirt.add<BoxCollider>().set_size({0.6f, 0.4f, 0.5f});
    dirt.add<Rigidbody>().set_mass(0.05f);
    Grabable_Object& g = dirt.add<Grabable_Object>();
    g.type = "dirt";
    g.piece_name = "Dirt";
    g.mandibeloffset = 0.4f;
    g.colony = colony;
    dirt.set_active(false);
    return dirt;
}

// A wall of packed earth; it closes a way for the ants' paths as for the player's ant.
SceneObject& wall_template(Scene& scene) {
    SceneObject& wall = scene.create("Wall");
    wall.set_tag("Obstacle");
    BoxCollider& box = wall.add<BoxCollider>();
    box.set_size(wall_size);
    box.set_center({0.0f, wall_size.y * 0.5f - wall_sunk, wall_size.z * 0.5f});
    SceneObject& look = scene.create("Wall Mesh", &wall);
    add_model(look, box_mesh(wall_size, earth));
    look.transform().set_local_position(box.center());
    look.add<NavSource>();
    wall.add<NavLink>();
    wall.set_active(false);
    return wall;
}

// A pheromone the player lays: seen as a small glowing disc while the pheromone layer is shown.
SceneObject& player_pheromone(Scene& scene, const char* name, const Color& glow) {
    SceneObject& marker = build_pheromone_template(scene, name);
    SceneObject& look = scene.create(name + std::string(" Look"), &marker);
    look.set_layer(layers::pheromones);
    add_model(look, cylinder_mesh(0.45f, 0.45f, 0.06f, 10, glow));
    return marker;
}

// A post with a flag where a waypoint was recorded, shown with the pheromones.
SceneObject& waypoint_marker(Scene& scene) {
    SceneObject& post = scene.create("Waypoint Marker");
    post.set_layer(layers::pheromones);
    Mesh m = cylinder_mesh(0.06f, 0.06f, 2.4f, 6, {0.9f, 0.9f, 0.85f, 1.0f});
    append(m, box_mesh({0.7f, 0.4f, 0.04f}, {0.95f, 0.75f, 0.1f, 1.0f}), pose_matrix({0.35f, 2.15f, 0.0f}));
    add_model(post, std::move(m));
    post.set_active(false);
    return post;
}

}  // namespace

void equip_player_actions(Player_Brain& brain, const PlayerActionRefs& refs) {
    Scene& scene = brain.scene();
    brain.dirt_effect = &dust_template(scene);
    brain.dirt_piece = &dirt_template(scene, refs.colony);
    brain.wall = &wall_template(scene);
    brain.egg = refs.egg;
    brain.pheromon = &player_pheromone(scene, "Player Pheromone", {0.3f, 0.9f, 1.0f, 0.8f});
    brain.pheromon2 = &player_pheromone(scene, "Waypoint Pheromone", {0.95f, 0.8f, 0.15f, 0.8f});
    brain.Pheromone3 = &player_pheromone(scene, "Enemy Pheromone", {1.0f, 0.25f, 0.2f, 0.8f});

    AudioSource& snap = brain.object().add<AudioSource>();
    snap.clip = std::string(clips::mandible_snap.name);
    snap.clip_length = clips::mandible_snap.seconds;
    snap.play_on_awake = false;
    brain.attack_effect = &snap;

    wire_action_buttons(brain, waypoint_marker(scene));
}

}  // namespace fm::content
