/*
 * Keeps a collider's entry in the physics world in step with its component. Enabling finds or
 * creates the scene's world and adds the collider, a setter that changes something has its shape
 * rebuilt, and disabling or destruction removes it. While there is no proxy, a setter only stores
 * its value.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene_object.hpp"

namespace fm {

Collider::~Collider() {
    if (proxy_ && world_) world_->bullet_->remove(*this);
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    refresh();
}

void Collider::set_center(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    refresh();
}

void Collider::refresh() {
    if (proxy_ && world_) world_->bullet_->rebuild(*this);
}

void Collider::on_enable() {
    world_ = &PhysicsWorld::of(scene());
    world_->bullet_->add(*this);
}

void Collider::on_disable() {
    if (world_) world_->bullet_->remove(*this);
}

Rigidbody* Collider::attached_body() const {
    if (!proxy_) return nullptr;
    // A collider that is part of a body reaches its Rigidbody through the proxy, without a
    // component lookup.
    if (proxy_->body) return proxy_->body->rigidbody;
    // A trigger on a body's object rides along with the body too.
    auto* rb = object().get<Rigidbody>();
    return rb && rb->is_active_and_enabled() ? rb : nullptr;
}

Bounds Collider::bounds() const {
    if (!proxy_ || !proxy_->shape) return {transform().position(), transform().position()};
    btVector3 lo, hi;
    proxy_->shape->getAabb(world_->bullet_->pose_of(*proxy_), lo, hi);
    return {detail::to_vec(lo), detail::to_vec(hi)};
}

}  // namespace fm
