/*
 * Keeps each object's local pose as the truth and derives its world pose on demand. Setters for
 * the local pose store it and mark the transform and its descendants dirty; setters for the world
 * pose first convert into the parent's space and then go the same way. A world read calls
 * update_world(), which brings the ancestors up to date before itself. Parent and child links are
 * changed together in set_parent(), which can carry the world pose over.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <string_view>

#include "engine/scene_object.hpp"

namespace fm {
namespace {

// An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN, which would
// spread to the children.
Vec3 safe_divide(const Vec3& v, const Vec3& s) {
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

// A dirty transform always has dirty descendants, so marking can stop at the first dirty one, and
// need not go below one whose descendants are all still dirty from an earlier marking.
void Transform::mark_dirty() {
    if (dirty_) return;
    dirty_ = true;
    // Counts changes from clean to dirty, so several moves with no world read between them count
    // once. Code that watches the version has to read the world pose after seeing it change, or
    // later moves leave the number as it is.
    ++world_version_;
    // Reached when this pose was read since the last marking but none below it was: the read
    // cleaned this one alone.
    if (descendants_dirty_) return;
    for (Transform* c : children_) c->mark_dirty();
    descendants_dirty_ = true;
}

void Transform::update_world() const {
    if (!dirty_) return;
    if (parent_) {
        // Recursion ends at the first clean ancestor or at the root, so the parent's cached values
        // used below are current.
        parent_->update_world();
        world_scale_ = parent_->world_scale_ * local_scale_;
        world_rotation_ = glm::normalize(parent_->world_rotation_ * local_rotation_);
        // Scale, then rotate, then move: a parent at x = 10 with scale 2 and no rotation puts a
        // child at local x = 1 at world x = 12.
        world_position_ = parent_->world_position_ + parent_->world_rotation_ * (parent_->world_scale_ * local_position_);
    } else {
        world_scale_ = local_scale_;
        world_rotation_ = local_rotation_;
        world_position_ = local_position_;
    }
    dirty_ = false;
    // A clean descendant again: every ancestor's next marking must reach it.
    for (const Transform* a = parent_; a; a = a->parent_) a->descendants_dirty_ = false;
}

Vec3 Transform::position() const {
    update_world();
    return world_position_;
}

Quat Transform::rotation() const {
    update_world();
    return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
    update_world();
    return world_scale_;
}

void Transform::set_position(const Vec3& p) {
    if (parent_) {
        set_local_position(parent_->inverse_transform_point(p));
    } else {
        set_local_position(p);
    }
}

void Transform::set_rotation(const Quat& r) {
    Quat n = glm::normalize(r);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    set_local_rotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n);
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& r) {
    set_position(p);
    set_rotation(r);
}

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    mark_dirty();
}

void Transform::set_local_rotation(const Quat& r) {
    local_rotation_ = glm::normalize(r);
    mark_dirty();
}

void Transform::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    mark_dirty();
}

Vec3 Transform::euler_angles() const { return fm::euler_angles(rotation()); }
void Transform::set_euler_angles(const Vec3& degrees) { set_rotation(euler(degrees)); }

void Transform::set_forward(const Vec3& v) {
    // A zero vector has no direction, so the rotation stays as it is.
    if (!is_zero(v)) set_rotation(look_rotation(v, axis::up));
}

void Transform::set_up(const Vec3& v) {
    // Multiplied on the left, the correction turns about world axes, on top of the current
    // rotation.
    if (!is_zero(v)) set_rotation(from_to_rotation(up(), v) * rotation());
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    Vec3 d = target - position();
    if (!is_zero(d)) set_rotation(look_rotation(d, world_up));
}

// Multiplied on the right, the turn is about the object's own axes.
void Transform::rotate(const Vec3& local_euler_degrees) { set_local_rotation(local_rotation_ * euler(local_euler_degrees)); }

Vec3 Transform::transform_point(const Vec3& local) const {
    update_world();
    return world_position_ + world_rotation_ * (world_scale_ * local);
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    update_world();
    // Undoes transform_point() in reverse order: move back, rotate back, divide by the scale. With
    // the parent at x = 10 and scale 2, world x = 12 gives 1 again.
    return safe_divide(glm::inverse(world_rotation_) * (world - world_position_), world_scale_);
}

Vec3 Transform::inverse_transform_direction(const Vec3& world) const { return glm::inverse(rotation()) * world; }

Mat4 Transform::local_to_world() const {
    update_world();
    // Scaling the columns of the rotation applies the scale before it, so the matrix maps points
    // as transform_point() does.
    Mat4 m = glm::mat4_cast(world_rotation_);
    m[0] *= world_scale_.x;
    m[1] *= world_scale_.y;
    m[2] *= world_scale_.z;
    m[3] = Vec4(world_position_, 1.0f);
    return m;
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a cycle
    // The world pose has to be read before the links change, while it still follows from the old
    // parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Otherwise the local pose is left alone and the object moves to wherever that puts it under
    // the new parent.
    if (keep_world_pose) {
        if (parent_) {
            Quat pr = parent_->rotation();
            local_rotation_ = glm::normalize(glm::inverse(pr) * r);
            // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
            local_scale_ = safe_divide(s, parent_->lossy_scale());
            local_position_ = parent_->inverse_transform_point(p);
        } else {
            local_position_ = p;
            local_rotation_ = r;
            local_scale_ = s;
        }
    }
    dirty_ = false;  // force the marking below to reach every descendant
    mark_dirty();
    // Called last, when links and pose are already those of the new parent.
    owner_->on_parent_changed();
}

// Each set_parent() removes the child from children_, so the loop takes the last one until none is
// left instead of iterating.
void Transform::detach_children() {
    while (!children_.empty()) children_.back()->set_parent(nullptr);
}

// Goes down one name at a time: "a/b" looks for a child "a", then for "b" among its children. The
// first child with a matching name is taken, with no return to a later namesake if the rest of the
// path fails. An empty path gives nullptr.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// Starts at the transform itself, so it counts as its own child; set_parent() relies on the walk
// upwards to refuse cycles.
bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace fm
