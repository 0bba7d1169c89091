#pragma once
// SettlingDirt: a loose piece of dug-out earth that has come to rest stays where it lies. Its body
// then stops taking part in the simulation, so that the heaps a dug nest collects cost nothing
// while ants walk past them; an ant or the player that takes it and puts it down lets it fall
// and settle again.

#include "engine/component.hpp"

namespace fm {

class SettlingDirt : public Component {
public:
    static constexpr float check_interval = 1.0f;

    void start() override;

private:
    Routine settle();
};

}  // namespace fm
