#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace fm::ui {

float Canvas::scale(Vec2 screen_size) const {
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f) return interface_scale;
    const Vec2 ratio = screen_size / reference_resolution;
    return (scale_mode == CanvasScale::by_height ? ratio.y : std::min(ratio.x, ratio.y)) * interface_scale;
}

}  // namespace fm::ui
