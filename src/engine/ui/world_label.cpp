#include "engine/ui/world_label.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::ui {

void WorldLabel::late_update(float /*dt*/) { follow(); }

void WorldLabel::follow() {
    in_view_ = false;
    const Camera* cam = camera ? camera.get() : Camera::main(scene());
    if (!cam) return;
    // A target that has gone takes the label out of view rather than leaving it at a stale spot.
    if (target.is_dead()) return;
    const Vec3 point = target ? target->transform().position() + world_offset : world_offset;
    const Vec2 screen = engine().input().screen_size();
    const Vec3 p = cam->world_to_screen_point(point, screen.x, screen.y);
    if (p.z <= cam->near_clip || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return;
    in_view_ = true;

    const Canvas* canvas = object().get_in_parent<Canvas>();
    const float scale = canvas ? canvas->scale(screen) : 1.0f;
    Rect parent{Vec2{0.0f}, screen};
    if (const Transform* up = transform().parent())
        if (const UiElement* e = up->object().get_in_parent<UiElement>()) parent = e->screen_rect(screen);
    // The pivot lands on the point: undo the anchor within the parent and the canvas scale.
    offset = (Vec2{p.x, p.y} - parent.position - anchor * parent.size) / (scale > 0.0f ? scale : 1.0f);
}

}  // namespace fm::ui
