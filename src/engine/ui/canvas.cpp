#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/panel.hpp"

namespace fm::ui {

namespace {

// What the fit looks at: every visible element the pointer can reach, with the backdrop it
// lies on (the nearest panel with a background above it, or the canvas).
struct Placed {
    const UiElement* element;
    const UiElement* backdrop;
    bool interactive;  // a control or a touch surface, as opposed to a panel or a picture
    bool keeps_clear;  // a window that must leave the controls around it uncovered
};

// A cover at least as large as the reference resolution is meant to spill over the screen's
// edges, whatever its shape: it is not fitted.
bool covers_screen(const UiElement& e, Vec2 reference) { return e.size.x >= reference.x && e.size.y >= reference.y; }

void collect(const SceneObject& o, const UiElement* backdrop, bool follows_world, Vec2 reference, std::vector<Placed>& out) {
    if (!o.active_in_hierarchy() || o.is_destroying()) return;
    const UiElement* below = backdrop;
    for (const auto& c : o.components()) {
        const auto* e = dynamic_cast<const UiElement*>(c.get());
        if (!e || dynamic_cast<const Canvas*>(e)) continue;
        follows_world = follows_world || !e->fits_screen;
        if (!e->catches_pointer()) continue;
        const auto* panel = dynamic_cast<const Panel*>(e);
        if (panel) below = e;
        if (!follows_world && !covers_screen(*e, reference))
            out.push_back({e, backdrop, !panel && !dynamic_cast<const Image*>(e), panel && panel->keeps_clear});
    }
    for (const Transform* child : o.transform().children()) collect(child->object(), below, follows_world, reference, out);
}

bool inside(const Rect& r, Vec2 screen) {
    constexpr float slack = 0.5f;  // rounding of the reference layout to pixels
    return r.position.x >= -slack && r.position.y >= -slack && r.position.x + r.size.x <= screen.x + slack &&
           r.position.y + r.size.y <= screen.y + slack;
}

bool overlap(const Rect& a, const Rect& b) {
    constexpr float touch = 0.5f;  // neighbours that share an edge do not overlap
    const float w = std::min(a.position.x + a.size.x, b.position.x + b.size.x) - std::max(a.position.x, b.position.x);
    const float h = std::min(a.position.y + a.size.y, b.position.y + b.size.y) - std::max(a.position.y, b.position.y);
    return w > touch && h > touch;
}

bool encloses(const UiElement& outer, const UiElement& inner) {
    for (const Transform* t = inner.transform().parent(); t; t = t->parent())
        if (&t->object() == &outer.object()) return true;
    return false;
}

}  // namespace

float Canvas::requested_scale(Vec2 screen_size) const {
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f) return interface_scale;
    const Vec2 ratio = screen_size / reference_resolution;
    return (scale_mode == CanvasScale::by_height ? ratio.y : std::min(ratio.x, ratio.y)) * interface_scale;
}

bool Canvas::fits(Vec2 screen_size, float scale) const {
    if (!attached()) return true;
    std::vector<Placed> placed;
    for (const Transform* child : transform().children()) collect(child->object(), this, false, reference_resolution, placed);
    std::vector<Rect> rects, least;
    rects.reserve(placed.size());
    least.reserve(placed.size());
    const float floor = requested_scale(screen_size) * least_fit;
    for (const Placed& p : placed) {
        rects.push_back(p.element->rect_at_scale(screen_size, scale));
        least.push_back(p.element->rect_at_scale(screen_size, floor));
        if (!inside(rects.back(), screen_size)) return false;
    }
    // Controls laid over each other on purpose (they lie so at any scale) are left as they are.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].interactive) continue;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            if (!b.interactive || a.backdrop != b.backdrop || !overlap(rects[i], rects[j]) || overlap(least[i], least[j])) continue;
            if (!encloses(*a.element, *b.element) && !encloses(*b.element, *a.element)) return false;
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].keeps_clear) continue;
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            if (b.interactive && !encloses(*placed[i].element, *b.element) && overlap(rects[i], rects[j]) && !overlap(least[i], least[j]))
                return false;
        }
    }
    return true;
}

float Canvas::fitted_scale(Vec2 screen_size) const {
    const float requested = requested_scale(screen_size);
    if (fits(screen_size, requested)) return requested;
    // Growing a layout only pushes its corners apart and into each other, so the scales that fit
    // run from small ones up to a limit.
    float lo = requested * least_fit, hi = requested;
    for (int step = 0; step < 14; ++step) {
        const float mid = 0.5f * (lo + hi);
        (fits(screen_size, mid) ? lo : hi) = mid;
    }
    return lo;
}

float Canvas::scale(Vec2 screen_size) const {
    if (!attached()) return requested_scale(screen_size);  // nothing on it to fit
    if (const Transform* up = transform().parent())
        if (const Canvas* root = up->object().get_in_parent<Canvas>()) return root->scale(screen_size);
    const std::uint64_t frame = engine().time().frame_count();
    const Fit key{screen_size, reference_resolution, interface_scale, scale_mode, frame, 0.0f};
    if (!fit_.same_request(key)) {
        fit_ = key;
        fit_.scale = fitted_scale(screen_size);
    }
    return fit_.scale;
}

}  // namespace fm::ui
