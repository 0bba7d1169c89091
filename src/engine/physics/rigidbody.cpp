/*
 * Holds a body's settings and passes them to its Bullet body while it is in the world. Enabling
 * adds it to the scene's world; disabling or destruction removes it. Without a proxy the setters
 * only change stored fields, and velocities are read from those fields instead of from Bullet.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>

#include "engine/physics/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace fm {

using detail::to_bt;
using detail::to_vec;

// Velocities come through the getters, so copying a moving body takes its current motion, not the
// last value set.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      use_gravity_(other.use_gravity_),
      kinematic_(other.kinematic_),
      drag_(other.drag_),
      angular_drag_(other.angular_drag_),
      frozen_(other.frozen_),
      velocity_(other.velocity()),
      angular_velocity_(other.angular_velocity()) {}

Rigidbody::~Rigidbody() {
    if (proxy_ && world_) world_->bullet_->remove(*this);
}

void Rigidbody::reconfigure(bool reset_motion) {
    if (proxy_ && world_) world_->bullet_->configure(*proxy_, reset_motion);
}

void Rigidbody::set_mass(float mass) {
    // Bullet treats a mass of 0 as static, so the mass is kept above it.
    mass_ = std::max(mass, 1e-4f);
    reconfigure(false);
}

void Rigidbody::set_use_gravity(bool use) {
    if (use_gravity_ == use) return;
    use_gravity_ = use;
    reconfigure(false);
}

void Rigidbody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Both stored velocities are cleared, and unlike the other setters this one asks for the
    // motion to be reset.
    velocity_ = angular_velocity_ = Vec3{0.0f};
    reconfigure(true);
}

void Rigidbody::set_drag(float drag) {
    drag_ = std::max(drag, 0.0f);
    reconfigure(false);
}

void Rigidbody::set_angular_drag(float drag) {
    angular_drag_ = std::max(drag, 0.0f);
    reconfigure(false);
}

void Rigidbody::set_freeze_rotation(bool x, bool y, bool z) {
    frozen_ = glm::bvec3{x, y, z};
    reconfigure(false);
}

Vec3 Rigidbody::velocity() const { return proxy_ ? to_vec(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(const Vec3& v) {
    velocity_ = v;
    // A kinematic body only stores the value.
    if (!proxy_ || kinematic_) return;
    proxy_->body->setLinearVelocity(to_bt(v));
    // A sleeping body would not move with its new velocity until woken.
    proxy_->body->activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
    return proxy_ ? to_vec(proxy_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    angular_velocity_ = w;
    if (!proxy_ || kinematic_) return;
    proxy_->body->setAngularVelocity(to_bt(w));
    proxy_->body->activate(true);
}

bool Rigidbody::is_sleeping() const { return proxy_ && !kinematic_ && !proxy_->body->isActive(); }

void Rigidbody::wake_up() {
    if (proxy_ && !kinematic_) proxy_->body->activate(true);
}

void Rigidbody::on_enable() {
    world_ = &PhysicsWorld::of(scene());
    world_->bullet_->add(*this);
}

void Rigidbody::on_disable() {
    if (world_) world_->bullet_->remove(*this);
}

}  // namespace fm
