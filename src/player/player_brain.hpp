#pragma once
// Player_Brain: the record of the player's ant. The colony's creatures test for it and feed it.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class AntColony;

class Player_Brain : public Component {
public:
    Ref<AntColony> colony;
    float enegy_level = 1.0f;
    float health_level = 1.0f;

    // An insect's blow reached the player's ant; the blow itself costs no health.
    virtual void player_hited() {}
};

}  // namespace fm
