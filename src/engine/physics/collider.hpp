#pragma once
// Base of the shapes that take part in physics: solid colliders block bodies, characters and
// queries; triggers only report when something begins to overlap them.
//
// A collider is in the physics world while it is enabled and its object is active; its layer is
// its object's layer. Without a Rigidbody on its object it is static: it follows its object when
// the object is moved, but nothing pushes it. Solid colliders on the same object as a Rigidbody
// move with that body; colliders on child objects stay separate colliders. A mesh or terrain
// collider joins the world once its object's mesh or terrain data is there.

#include <memory>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics/bounds.hpp"

namespace fm {

struct Mesh;
class PhysicsWorld;
class Rigidbody;
class TerrainData;

namespace detail {
class BulletWorld;
struct ColliderProxy;
}

// The shape a collider asks the physics world for, in its object's unscaled local space.
struct ColliderGeometry {
    enum class Kind { sphere, capsule, box, mesh, terrain };
    Kind kind = Kind::sphere;
    float radius = 0.0f;
    float height = 0.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    Vec3 size{0.0f};      // box: full edge lengths
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const TerrainData> terrain;
    bool scaled = true;   // false: the object's scale does not apply
    bool rotates = true;  // false: the shape keeps the world's axes whatever the object's rotation
};

class Collider : public Component {
public:
    Collider() = default;
    // A copy takes the settings; it builds its own shape when it wakes, never sharing the original's.
    Collider(const Collider& other) : Component(other), trigger_(other.trigger_), center_(other.center_) {}
    ~Collider() override;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& center);

    // The Rigidbody this collider moves with, or nullptr for a static collider.
    Rigidbody* attached_body() const;
    // World-space box around the shape at its object's current pose (empty at the object's
    // position while the collider is out of the world).
    Bounds bounds() const;
    // Builds the shape again: after a change the collider cannot see, such as a new mesh or
    // new terrain heights.
    void refresh();

    virtual ColliderGeometry geometry() const = 0;

    void on_enable() override;
    void on_disable() override;

protected:
    // Subclasses call this when a setting of their shape changed.
    void shape_changed() { refresh(); }

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class detail::BulletWorld;

    bool trigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace fm
