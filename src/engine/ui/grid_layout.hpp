#pragma once
// Lays out the shown children of its object in rows of cells from the top-left, in child order,
// each keeping its size, so that hiding some of them leaves no gaps. It arranges them after the
// frame's updates, before the frame is drawn or clicked.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm::ui {

class GridLayout : public Component {
public:
    Vec2 cell{200.0f, 64.0f};  // the step from one child to the next, less the spacing
    Vec2 spacing{12.0f, 12.0f};
    int columns = 4;

    void arrange();
    void late_update(float) override { arrange(); }
};

}  // namespace fm::ui
