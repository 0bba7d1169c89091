#pragma once
// SettlingDirt: a loose piece of dug-out earth that has come to rest stays where it lies. Its body
// then leaves the simulation and only its collider stays (ants still sense it, the player still
// bumps into it), so that the heaps a dug nest collects cost nothing while ants walk past them.
// Taken into mandibles or moved, it is a body again, falls when let go and settles anew.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

class SettlingDirt : public Component {
public:
    static constexpr float check_interval = 0.5f;

    void start() override;

private:
    Routine settle();

    Vec3 rest_position_{0.0f};
};

}  // namespace fm
