#pragma once
// An upright capsule moved by the game rather than by forces. move() sweeps it through the world:
// it slides along walls and floors, climbs steps up to step_offset and slopes up to slope_limit,
// and is stopped by steeper ones. It ignores trigger volumes and the colliders of its own object
// and its children. Other bodies and queries see it as a solid capsule; trigger volumes report it.
//
// The capsule stays upright whatever its object's rotation; radius, height and centre are in
// world units (the object's scale does not apply), the centre offset along the world axes.

#include <cstdint>

#include "engine/physics/collider.hpp"

namespace fm {

class CharacterController : public Collider {
public:
    enum CollisionFlags : std::uint32_t { none = 0, sides = 1, above = 2, below = 4 };

    CharacterController() = default;
    // Copies take the settings; they start on no ground, as a new controller does.
    CharacterController(const CharacterController& other);

    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }  // end to end, caps included
    void set_height(float height);
    // Degrees: ground steeper than this is a wall.
    float slope_limit = 45.0f;
    // Ledges up to this height above the feet are stepped onto.
    float step_offset = 0.3f;
    // Gap kept between the capsule and everything it touches.
    float skin_width = 0.02f;

    // Moves the object by delta (world units), as far as the world lets it; returns what the
    // capsule touched on the way (CollisionFlags). Does nothing while the controller is out of
    // the world (disabled, or its object inactive).
    std::uint32_t move(const Vec3& delta);
    // Standing on walkable ground after the last move.
    bool is_grounded() const { return grounded_; }
    std::uint32_t collision_flags() const { return flags_; }
    // Normal of the ground under the capsule after the last move that found ground.
    const Vec3& ground_normal() const { return ground_normal_; }

    ColliderGeometry geometry() const override;

private:
    struct Hit;
    struct Pass;
    class Mover;

    bool grounded_ = false;
    std::uint32_t flags_ = none;
    Vec3 ground_normal_{0.0f, 1.0f, 0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace fm
