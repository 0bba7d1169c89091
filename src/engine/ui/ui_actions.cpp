/*
 * Turns user input into calls on widgets, and screen points into the element under them. An action
 * on a widget first checks usable(); the widget's own setter then fits the value and runs the
 * handlers, so true means the action was accepted, not that a value changed. Hit testing stops at
 * the first hit from the top.
 */
#include "engine/ui/ui_actions.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::ui {
namespace {

UiElement* topmost_in(const SceneObject& object, Vec2 point, Vec2 screen_size) {
    if (!object.active_in_hierarchy() || object.is_destroying()) return nullptr;
    const auto& children = object.transform().children();
    // Children are asked before the parent's own rectangle and regardless of it, so one that
    // sticks out of its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (UiElement* hit = topmost_in((*it)->object(), point, screen_size)) return hit;
    // An object may carry several elements (a button with its image): the control is the one hit.
    UiElement* hit = nullptr;
    for (UiElement* e : object.get_all<UiElement>()) {
        if (!e->catches_pointer() || !e->screen_rect(screen_size).contains(point)) continue;
        if (dynamic_cast<Control*>(e)) return e;
        if (!hit) hit = e;
    }
    return hit;
}

bool is_root(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    // Asked from the parent's object, so that a canvas does not find itself.
    return !parent || !parent->object().get_in_parent<Canvas>();
}

}  // namespace

bool press(Button& button) {
    if (!button.usable()) return false;
    // The handlers may destroy the button: touch nothing of it afterwards.
    button.on_click.invoke();
    return true;
}

bool press(Scene& scene, std::string_view object_name) {
    for (const auto& o : scene.objects()) {
        if (o->name() != object_name) continue;
        // An unusable button does not end the search; a pressed one must, as its handlers may
        // change the scene's objects.
        if (Button* b = o->get<Button>(); b && b->usable()) return press(*b);
    }
    return false;
}

bool set_value(Slider& slider, float value) {
    if (!slider.usable()) return false;
    slider.set_value(value);
    return true;
}

bool choose(Dropdown& dropdown, int index) {
    // An index outside the options is refused here, because Dropdown::set_value would clamp it to
    // a real option.
    if (!dropdown.usable() || index < 0 || index >= static_cast<int>(dropdown.options().size())) return false;
    dropdown.set_value(index);
    return true;
}

bool type(InputField& field, std::string_view text) {
    if (!field.usable()) return false;
    field.set_text(field.text() + std::string(text));
    return true;
}

void erase_last_letter(std::string& text) {
    // For the bytes 61 C3 A9, A9 goes first, then C3 ends the loop and 61 stays.
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0u) != 0x80u) break;  // a letter's first byte
    }
}

bool erase_letter(InputField& field) {
    if (!field.usable()) return false;
    std::string text = field.text();
    erase_last_letter(text);
    field.set_text(text);
    return true;
}

bool submit(InputField& field) {
    if (!field.usable()) return false;
    field.on_end_edit.invoke(field.text());
    return true;
}

UiElement* element_at(Scene& scene, Vec2 point, Vec2 screen_size) {
    std::vector<Canvas*> canvases = scene.find_components<Canvas>();
    // A nested canvas is reached through its root's tree, so it is not searched as a tree of its
    // own.
    std::erase_if(canvases, [](const Canvas* c) { return !is_root(*c); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (UiElement* hit = topmost_in((*it)->object(), point, screen_size)) return hit;
    return nullptr;
}

Control* control_at(Scene& scene, Vec2 point, Vec2 screen_size) {
    auto* control = dynamic_cast<Control*>(element_at(scene, point, screen_size));
    return control && control->usable() ? control : nullptr;
}

}  // namespace fm::ui
