#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world pose cached
// and recomputed only when it or an ancestor has moved.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace fm {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;  // product of the local scales up the hierarchy
    void set_position(const Vec3& p);
    void set_rotation(const Quat& r);
    void set_position_and_rotation(const Vec3& p, const Quat& r);

    // Local pose, relative to the parent (the world when there is none).
    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& r);
    void set_local_scale(const Vec3& s);

    Vec3 euler_angles() const;  // world, each in [0, 360)
    void set_euler_angles(const Vec3& degrees);

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 right() const { return rotation() * axis::right; }
    // Turns the object so that its forward axis points along v, keeping world up as up.
    void set_forward(const Vec3& v);
    // Turns the object by the shortest rotation that brings its up axis onto v.
    void set_up(const Vec3& v);
    // Turns the object to face a world point.
    void look_at(const Vec3& target, const Vec3& world_up = axis::up);
    void translate(const Vec3& world_delta) { set_position(position() + world_delta); }
    void rotate(const Vec3& local_euler_degrees);

    Vec3 transform_point(const Vec3& local) const;  // local -> world
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(const Vec3& world) const;
    Mat4 local_to_world() const;

    // Hierarchy. Reparenting keeps the world pose when keep_world_pose is set.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool keep_world_pose = true);
    void detach() { set_parent(nullptr); }
    void detach_children();
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Finds a descendant by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& ancestor) const;
    Transform& root();
    const Transform& root() const { return const_cast<Transform*>(this)->root(); }

    // Grows whenever the world pose changes; physics uses it to tell which bodies to move.
    std::uint32_t world_version() const { return world_version_; }

private:
    friend class Scene;
    void mark_dirty();
    void update_world() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};

    mutable bool dirty_ = false;
    // Every descendant is known to be dirty, so marking this one need not visit them: an ant moved
    // several times a frame would otherwise touch each of its body parts each time.
    mutable bool descendants_dirty_ = false;
    mutable Vec3 world_position_{0.0f};
    mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 world_scale_{1.0f};
    std::uint32_t world_version_ = 0;
};

}  // namespace fm
