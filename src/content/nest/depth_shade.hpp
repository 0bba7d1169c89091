#pragma once
// DepthShade: a built nest piece takes the light of the depth it was fitted at. Its meshes are
// shaded once, for the chambers' level; below that level the earth darkens further.

#include "engine/component.hpp"

namespace fm::content {

class DepthShade : public Component {
public:
    // Share of the chambers' light lost per unit below their floor, and the least that is left.
    float loss_per_unit = 0.025f;
    float darkest = 0.45f;

    void start() override;
};

}  // namespace fm::content
