#pragma once
// Base of every UI widget: a component on a scene object, laid out in its parent's rectangle.
//
// Layout is in the canvas's reference pixels: the element's pivot point sits at the anchor point
// of the parent's rectangle, moved by offset. Anchor and pivot go from (0, 0) at the bottom-left
// to (1, 1) at the top-right. The parent is the nearest ancestor object with a UiElement; a
// canvas covers the whole screen.

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect.hpp"

namespace fm::ui {

class UiElement : public Component {
public:
    Vec2 anchor{0.5f};
    Vec2 pivot{0.5f};
    Vec2 offset{0.0f};
    Vec2 size{100.0f, 30.0f};
    // The canvas keeps the element on the screen when it scales; false for elements that follow
    // a point of the world and leave the screen with it.
    bool fits_screen = true;

    // The object is active in the hierarchy and not on its way out.
    bool visible() const;
    // Where the element lies on a screen of `screen_size` pixels.
    virtual Rect screen_rect(Vec2 screen_size) const;
    // Where it would lie with its canvas at `scale` screen pixels per reference pixel.
    Rect rect_at_scale(Vec2 screen_size, float scale) const;
    // True when the pointer stops at this element instead of reaching what lies under it.
    virtual bool catches_pointer() const { return false; }
};

}  // namespace fm::ui
