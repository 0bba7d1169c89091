#pragma once
// Player_Brain: the record of the player's ant. The colony's creatures test for it and feed it.

#include "engine/component.hpp"

namespace fm {

class Player_Brain : public Component {
public:
    float enegy_level = 1.0f;
};

}  // namespace fm
