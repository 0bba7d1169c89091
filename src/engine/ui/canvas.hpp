#pragma once
// The root of a UI tree. It covers the screen and scales its reference resolution to it; it is
// shown while its object is active. Canvases with a higher sort order lie on top.
//
// The player's interface scale enlarges everything; where the enlarged layout would not fit the
// window (an element past an edge, two controls grown into each other, or a window that keeps
// clear grown over a control outside it) the canvas scales down just enough that it fits again,
// so that a large interface scale never cuts anything off or hides it.

#include <cstdint>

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

    // Screen pixels per reference pixel: the requested scale, or less where that does not fit.
    // Worked out once per frame and screen size; a canvas inside another follows its root.
    float scale(Vec2 screen_size) const;
    // The screen's fit of the reference resolution times the interface scale.
    float requested_scale(Vec2 screen_size) const;
    // The least part of the requested scale a canvas shrinks to.
    static constexpr float least_fit = 0.25f;

    // The largest scale up to the requested one at which the visible content fits, worked out now.
    float fitted_scale(Vec2 screen_size) const;
    // True when, at that scale, every visible element lies on the screen, no two controls on the
    // same backdrop overlap and no panel that keeps clear covers a control outside it (unless
    // they overlap at the least scale too: laid so on purpose).
    bool fits(Vec2 screen_size, float scale) const;
    Rect screen_rect(Vec2 screen_size) const override { return {Vec2{0.0f}, screen_size}; }

private:
    struct Fit {
        Vec2 screen{-1.0f};
        Vec2 reference{0.0f};
        float interface = 0.0f;
        CanvasScale mode = CanvasScale::by_smaller_ratio;
        std::uint64_t frame = 0;
        float scale = 1.0f;
        bool same_request(const Fit& o) const {
            return screen == o.screen && reference == o.reference && interface == o.interface && mode == o.mode && frame == o.frame;
        }
    };
    mutable Fit fit_;
};

}  // namespace fm::ui
