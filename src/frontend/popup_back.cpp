/*
 * Searches the screen's tree depth first, last child before earlier ones and children before their
 * parent, to find the pop-up that Escape acts on.
 */
#include "frontend/popup_back.hpp"

#include <vector>

#include "engine/transform.hpp"
#include "engine/ui/ui_actions.hpp"

namespace fm {

Popup_Back* Popup_Back::topmost(const SceneObject& screen) {
    if (!screen.active_in_hierarchy()) return nullptr;
    const std::vector<Transform*>& children = screen.transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->object().active_self()) continue;
        if (Popup_Back* inner = topmost((*child)->object())) return inner;
    }
    Popup_Back* self = screen.get<Popup_Back>();
    // A pop-up whose button cannot be pressed is passed over, so the search goes on behind it,
    // unless it holds.
    return self && (self->holds || (self->close && self->close->usable())) ? self : nullptr;
}

bool Popup_Back::go_back() {
    if (holds) return true;
    ui::Button* button = close.get();
    return button && ui::press(*button);
}

}  // namespace fm
