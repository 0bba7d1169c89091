#pragma once
// Food: a marker on food objects. An ant that has chosen one sets `is_reservated` on its way to it,
// so that others pass it by; the queen's order to feed the larvae reads it.

#include <cstdint>

#include "engine/component.hpp"

namespace fm {

class Food : public Component {
public:
    bool is_reservated = false;
    std::int32_t kind = 0;
};

}  // namespace fm
