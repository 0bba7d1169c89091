#pragma once
// Data_Manager: the save manager, on the object named "Saver". It carries the game's sandbox flag.

#include <cstdint>

#include "engine/component.hpp"

namespace fm {

class Data_Manager : public Component {
public:
    std::int32_t is_sandbox_mode = 0;
};

}  // namespace fm
