#pragma once
// The scene's physics: the colliders and bodies of its objects, stepped once per fixed step, with
// ray, line and overlap queries and trigger-enter events. Game code never sees the library behind
// it.
//
// Each physics step (after the components' fixed updates): objects that moved since the last step
// carry their colliders along, dynamic bodies move, their objects take the bodies' poses, and then
// every component of both objects gets on_trigger_enter(other) for each trigger overlap that began.
// Trigger events are sent once per beginning of an overlap, never for a collider that is disabled
// or whose object is inactive; the terrain is never a trigger partner.
//
// Queries bring the colliders to their objects' poses once per frame phase (the updates and late
// updates of a frame, each physics step): a move made after the first query of a phase is seen
// in the next phase, or at once after sync_transforms(). That keeps a query as cheap as Bullet's
// own, however many objects the scene holds.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layers.hpp"
#include "engine/math.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/scene_system.hpp"

namespace fm {

class CharacterController;
class Collider;
class Rigidbody;
class Scene;

namespace detail {
class BulletWorld;
}

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The scene's world, added on first use.
    static PhysicsWorld& of(Scene& scene);

    Vec3 gravity() const;
    void set_gravity(const Vec3& g);

    // Whether colliders on layers a and b touch (bodies, characters, trigger events). All do by
    // default. Queries choose their layers with their own masks.
    void set_layers_collide(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;

    // Closest hit along the ray within max_distance; direction need not be unit length.
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                 std::uint32_t layer_mask = layers::default_raycast, RaycastHit* hit = nullptr,
                 bool include_triggers = false);
    bool raycast(const Ray& ray, float max_distance, std::uint32_t layer_mask = layers::default_raycast,
                 RaycastHit* hit = nullptr, bool include_triggers = false) {
        return raycast(ray.origin, ray.direction, max_distance, layer_mask, hit, include_triggers);
    }
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                        std::uint32_t layer_mask = layers::default_raycast,
                                        bool include_triggers = false);
    // Closest hit on the segment from `from` to `to`.
    bool linecast(const Vec3& from, const Vec3& to, std::uint32_t layer_mask = layers::default_raycast,
                  RaycastHit* hit = nullptr, bool include_triggers = false);
    // Colliders that touch or lie inside the box or sphere, each once.
    std::vector<Collider*> overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                                       std::uint32_t layer_mask = layers::default_raycast,
                                       bool include_triggers = false);
    std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                          std::uint32_t layer_mask = layers::default_raycast,
                                          bool include_triggers = false);

    // Brings every collider to its object's current pose now.
    void sync_transforms();

    std::size_t collider_count() const;
    std::size_t body_count() const;

    void fixed_step(float dt) override;
    // A closing scene's colliders and bodies go in one piece unless some belong to survivors.
    void scene_closing() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // A frame phase: queries within one see the poses from its start.
    struct Phase {
        std::uint64_t frame = ~std::uint64_t{0};
        double fixed_time = -1.0;
        bool in_fixed_step = false;
        bool operator==(const Phase&) const = default;
    };
    Phase phase() const;
    // Syncs unless already done in the current frame phase.
    void sync_for_query();
    void send_trigger_events();

    Scene* scene_;
    std::unique_ptr<detail::BulletWorld> bullet_;
    Phase synced_;
};

}  // namespace fm
