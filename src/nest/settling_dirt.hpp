#pragma once
// SettlingDirt: a loose piece of dug-out earth that has come to rest stays where it lies, so that
// the heaps a dug nest collects cost next to nothing while ants walk past them. At rest its body
// turns kinematic (it no longer falls or tumbles, and passing ants no longer wake it); left alone
// a while longer, the body leaves the simulation and only the collider stays (ants still sense
// it, the player still bumps into it). Taken into mandibles it is a body again, falls when let go
// and settles anew.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

class SettlingDirt : public Component {
public:
    static constexpr float check_interval = 0.5f;
    // Turning a body into a plain collider wakes the bodies around it; a heap still settling
    // would keep waking itself, so pieces wait this long at rest first.
    static constexpr float still_before_static = 10.0f;

    void start() override;

private:
    Routine settle();
    bool moved() const;

    Vec3 rest_position_{0.0f};
    float at_rest_for_ = 0.0f;
};

}  // namespace fm
