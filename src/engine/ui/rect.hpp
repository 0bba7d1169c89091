#pragma once
// A screen rectangle in pixels, origin at the bottom-left corner like input positions.

#include "engine/math.hpp"

namespace fm::ui {

struct Rect {
    Vec2 position{0.0f};  // bottom-left corner
    Vec2 size{0.0f};

    // Edges included, so a point on the border between two elements hits both.
    bool contains(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
    }
};

}  // namespace fm::ui
