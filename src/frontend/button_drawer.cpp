/*
 * Moves buttons between their own parents and a two-column panel as the interface scale goes past
 * 1 or comes back. add and move_when_compact record where an element lies at the time of the call,
 * so they belong before the first compact layout. update compares the wanted state with compact_
 * and leaves the moving to apply.
 */
#include "frontend/button_drawer.hpp"

#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm {

namespace {

Button_Drawer::Place place_of(const ui::UiElement& e) { return {e.anchor, e.pivot, e.offset, e.size}; }

void put(ui::UiElement& e, const Button_Drawer::Place& at) {
    e.anchor = at.anchor;
    e.pivot = at.pivot;
    e.offset = at.offset;
    e.size = at.size;
}

}  // namespace

bool Button_Drawer::wants_compact() { return ui::Canvas::interface_scale > 1.0f; }

void Button_Drawer::add(ui::Button& button) {
    const Transform* up = button.transform().parent();
    kept_.push_back({&button, up ? &up->object() : nullptr, place_of(button)});
    // The listener may run long after this call, so it reaches the component through a Ref and
    // tests it each time.
    button.on_click.add_listener([self = Ref<Button_Drawer>(this)] {
        if (Button_Drawer* d = self.get(); d && d->compact_)
            if (SceneObject* panel = d->drawer.get()) panel->set_active(false);
    });
    if (auto* panel = drawer ? drawer->get<ui::UiElement>() : nullptr) {
        // The division rounds up: 5 buttons give (5 + 1) / 2 = 3 rows, so the panel is 2 * 150 + 3
        // * 10 = 330 wide and 3 * 56 + 4 * 10 = 208 high.
        const auto rows = static_cast<float>((kept_.size() + 1) / 2);
        panel->size = {2.0f * cell.x + 3.0f * gap, rows * cell.y + (rows + 1.0f) * gap};
    }
}

void Button_Drawer::move_when_compact(ui::UiElement& element, const Place& compact) {
    moved_.push_back({&element, place_of(element), compact});
}

void Button_Drawer::update(float /*dt*/) {
    if (wants_compact() != compact_) apply(wants_compact());
}

void Button_Drawer::toggle() {
    if (SceneObject* panel = drawer.get(); panel && compact_) panel->set_active(!panel->active_self());
}

void Button_Drawer::apply(bool compact) {
    compact_ = compact;
    SceneObject* panel = drawer.get();
    if (!panel) return;
    panel->set_active(false);
    if (ui::Button* b = opener.get()) b->object().set_active(compact);
    for (const Moved& m : moved_)
        if (ui::UiElement* e = m.element.get()) put(*e, compact ? m.compact : m.normal);
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        Kept& k = kept_[i];
        ui::Button* b = k.button.get();
        // A button that is gone leaves its cell empty, as i still counts it.
        if (!b) continue;
        if (!compact) {
            if (SceneObject* up = k.parent.get()) b->transform().set_parent(&up->transform(), false);
            put(*b, k.place);
            continue;
        }
        b->transform().set_parent(&panel->transform(), false);
        const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        // The third button has i = 2, so column 0 and row 1, and its offset is (10, -(10 + 66)) =
        // (10, -76).
        put(*b, {{0.0f, 1.0f}, {0.0f, 1.0f}, {gap + (cell.x + gap) * column, -(gap + (cell.y + gap) * row)}, cell});
    }
}

}  // namespace fm
