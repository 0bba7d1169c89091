#pragma once
// Makes its object a moving body. A dynamic body falls under gravity, is pushed by contacts and
// moves its object after every physics step; a kinematic one follows its object as the game
// moves it and pushes dynamic bodies aside. Its shape is the solid colliders on the same object.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

class PhysicsWorld;

namespace detail {
class BulletWorld;
struct BodyProxy;
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // A copy takes the settings and the velocities; it makes its own body when it wakes.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    bool is_kinematic() const { return kinematic_; }
    // Leaving kinematic mode starts the body at rest where its object is.
    void set_kinematic(bool kinematic);
    // Slows the motion down: 0 none; about the fraction of speed lost per second for small values.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // Rotation about each world axis can be frozen; frozen axes do not turn under contacts.
    void set_freeze_rotation(bool all) { set_freeze_rotation(all, all, all); }
    void set_freeze_rotation(bool x, bool y, bool z);
    glm::bvec3 frozen_rotation() const { return frozen_; }

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    // Radians per second about each world axis.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);

    // True while a dynamic body rests and the simulation leaves it alone.
    bool is_sleeping() const;
    void wake_up();

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    friend class detail::BulletWorld;

    void reconfigure(bool reset_motion);

    float mass_ = 1.0f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    glm::bvec3 frozen_{false};
    Vec3 velocity_{0.0f};  // kept while out of the world
    Vec3 angular_velocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace fm
