#pragma once
// The root of a UI tree. It covers the screen and scales its reference resolution to it; it is
// shown while its object is active. Canvases with a higher sort order lie on top.

#include "engine/ui/ui_element.hpp"

namespace fm::ui {

enum class CanvasScale {
    by_height,          // the reference height fills the screen's height
    by_smaller_ratio,   // the whole reference area fits on the screen
};

class Canvas : public UiElement {
public:
    Vec2 reference_resolution{1280.0f, 720.0f};
    int sort_order = 0;
    CanvasScale scale_mode = CanvasScale::by_smaller_ratio;

    // The player's interface scale (0.75 to 2), which every canvas and its texts follow.
    static inline float interface_scale = 1.0f;

    // Screen pixels per reference pixel, times the interface scale.
    float scale(Vec2 screen_size) const;
    Rect screen_rect(Vec2 screen_size) const override { return {Vec2{0.0f}, screen_size}; }
};

}  // namespace fm::ui
