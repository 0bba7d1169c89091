#include "content/nest/nest_piece.hpp"

#include <memory>

#include "colony/ant_colony.hpp"
#include "content/models/primitives.hpp"
#include "content/nest/nest_site.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"

namespace fm::content {
namespace {

// How close the player's ant comes to a build point before its mandibles can open it.
constexpr float build_point_radius = 1.5f;
constexpr float build_sign_lift = 0.05f;  // above the floor, clear of it
constexpr Color build_sign_colour{0.35f, 0.95f, 0.85f, 1.0f};

SceneObject& child(SceneObject& parent, std::string name, const Vec3& world) {
    SceneObject& o = parent.scene().create(std::move(name), &parent);
    o.set_layer(layers::nest);
    o.transform().set_position(world);
    return o;
}

}  // namespace

SceneObject& create_piece(Scene& scene, std::string name, const Vec3& origin, const PieceMeshes& meshes) {
    SceneObject& root = scene.create(std::move(name));
    root.set_layer(layers::nest);
    root.transform().set_position(origin);
    for (auto [surface, builder] : {std::pair{"Floor", &meshes.floor}, std::pair{"Walls", &meshes.walls},
                                    std::pair{"Ceiling", &meshes.ceiling}}) {
        if (builder->empty()) continue;
        SceneObject& part = child(root, surface, origin);
        part.set_tag(environment_tag);
        if (builder == &meshes.ceiling) part.set_layer(layers::nest_roof);
        part.add<MeshFilter>().mesh = std::make_shared<const Mesh>(builder->build(origin));
        part.add<MeshRenderer>();
    }
    return root;
}

void add_pos_points(SceneObject& piece, std::span<const Vec3> floor_points) {
    for (const Vec3& p : floor_points)
        child(piece, "pos_point", p + Vec3{0.0f, pos_point_lift, 0.0f}).set_tag(pos_point_tag);
}

SceneObject& add_dock(SceneObject& piece, std::string name, const Vec3& position, const Vec3& outward) {
    SceneObject& dock = child(piece, std::move(name), position);
    dock.transform().set_forward(outward);
    return dock;
}

SceneObject& add_open_end(SceneObject& piece, const Vec3& position, const Vec3& outward) {
    SceneObject& dock = add_dock(piece, "Dock_out_1", position, outward);
    SceneObject& starter = piece.scene().create("Build_Starter", &dock);
    starter.set_tag(builder_tag);
    starter.set_layer(layers::builder);
    // The player's ant focuses the point by touching it or by its mandible rays.
    SphereCollider& reach = starter.add<SphereCollider>();
    reach.set_radius(build_point_radius);
    reach.set_trigger(true);
    // A ring on the floor that only the nest view draws, so that a sandbox player sees where to
    // tap to build; it goes with its build point.
    SceneObject& sign = piece.scene().create("Build Sign", &starter);
    sign.set_layer(layers::builder);
    sign.transform().set_local_position({0.0f, build_sign_lift - nest_site::dock_height, 0.0f});
    sign.add<MeshFilter>().mesh = share(cylinder_mesh(build_point_radius, build_point_radius, 0.1f, 24, build_sign_colour));
    sign.add<MeshRenderer>();
    return dock;
}

Chamber& equip_nest_piece(SceneObject& piece, AntColony& colony, bool is_chamber) {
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
    return chamber;
}

}  // namespace fm::content
