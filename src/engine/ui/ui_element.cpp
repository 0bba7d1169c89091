/*
 * Works out rectangles by recursion up through the parents to the canvas or the screen, with one
 * scale for the whole chain.
 */
#include "engine/ui/ui_element.hpp"

#include "engine/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::ui {

bool UiElement::visible() const { return object().active_in_hierarchy() && !object().is_destroying(); }

Rect UiElement::screen_rect(Vec2 screen_size) const {
    const Canvas* canvas = object().get_in_parent<Canvas>();
    return rect_at_scale(screen_size, canvas ? canvas->scale(screen_size) : 1.0f);
}

Rect UiElement::rect_at_scale(Vec2 screen_size, float scale) const {
    if (dynamic_cast<const Canvas*>(this)) return {Vec2{0.0f}, screen_size};
    Rect parent{Vec2{0.0f}, screen_size};
    if (const Transform* up = transform().parent())
        if (const UiElement* p = up->object().get_in_parent<UiElement>()) parent = p->rect_at_scale(screen_size, scale);
    const Vec2 scaled = size * scale;
    // The parent's size is already in screen pixels, so only offset and size are scaled: a default
    // element right under a canvas at scale 2 on 1280 x 720 has its corner at (540, 330) and
    // measures 200 x 60.
    return {parent.position + anchor * parent.size + offset * scale - pivot * scaled, scaled};
}

}  // namespace fm::ui
