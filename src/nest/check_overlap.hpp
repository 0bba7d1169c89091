#pragma once
// CheckOverlap: a diagnostic for laying out nest pieces. Every physics step it writes each
// collider that overlaps a box around its object (half-extents 1.5 times its local scale) to the
// developer log.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/layers.hpp"

namespace fm {

class CheckOverlap : public Component {
public:
    std::uint32_t m_LayerMask = layers::default_raycast;

    void fixed_update(float dt) override;
};

}  // namespace fm
