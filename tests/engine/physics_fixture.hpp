#pragma once
// Small physics scenes: a terrain, colliders placed by hand, and a component that records the
// trigger events it gets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/layers.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "fixture.hpp"

namespace fm::test {

// Records the name of the other collider's object for every trigger event.
struct TriggerLog : Component {
    std::vector<std::string> entered;
    void on_trigger_enter(Collider& other) override { entered.push_back(other.object().name()); }
};

struct PhysicsFixture : EngineFixture {
    PhysicsWorld& world = PhysicsWorld::of(scene);

    // A terrain with its corner at `corner`, `size` units on x and z, heights from the local
    // coordinates of each sample.
    SceneObject& terrain(const Vec3& corner, float size, int resolution, const std::function<float(float, float)>& height) {
        std::vector<float> heights;
        const float cell = size / static_cast<float>(resolution - 1);
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x) heights.push_back(height(static_cast<float>(x) * cell, static_cast<float>(z) * cell));
        SceneObject& o = scene.create("Terrain");
        o.set_layer(layers::terrain);
        o.transform().set_position(corner);
        o.add<Terrain>().data = std::make_shared<TerrainData>(resolution, size, std::move(heights));
        o.add<TerrainCollider>();
        return o;
    }
    // Flat ground at y = 0 over [-50, 50] on x and z.
    SceneObject& flat_ground() {
        return terrain({-50.0f, 0.0f, -50.0f}, 100.0f, 51, [](float, float) { return 0.0f; });
    }

    SceneObject& object(const std::string& name, const Vec3& position, int layer = layers::default_layer) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(position);
        o.set_layer(layer);
        return o;
    }
    SphereCollider& sphere(const std::string& name, const Vec3& position, float radius,
                           int layer = layers::default_layer, bool trigger = false) {
        auto& c = object(name, position, layer).add<SphereCollider>();
        c.set_radius(radius);
        c.set_trigger(trigger);
        return c;
    }
    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size, const Quat& rotation = identity_rotation,
                     int layer = layers::default_layer, bool trigger = false) {
        SceneObject& o = object(name, position, layer);
        o.transform().set_rotation(rotation);
        auto& c = o.add<BoxCollider>();
        c.set_size(size);
        c.set_trigger(trigger);
        return c;
    }
    // A ball that falls.
    Rigidbody& ball(const std::string& name, const Vec3& position, float radius) {
        SphereCollider& c = sphere(name, position, radius);
        return c.object().add<Rigidbody>();
    }
};

}  // namespace fm::test
