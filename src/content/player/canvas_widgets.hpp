#pragma once
// The look and the building blocks of the player's canvases: named widgets placed in reference
// pixels, labelled buttons, pop-ups with a title. Every widget is named, so that scripts press
// buttons as players do.

#include <string>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace fm::content {

constexpr Color button_colour{0.93f, 0.86f, 0.70f, 0.92f};
constexpr Color label_colour{0.16f, 0.10f, 0.05f, 1.0f};
constexpr Color popup_colour{0.13f, 0.09f, 0.06f, 0.93f};
constexpr Color popup_text{0.96f, 0.92f, 0.84f, 1.0f};
constexpr Color bar_back{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float button_font = 22.0f;

struct Place {
    Vec2 anchor, pivot, offset, size;
};

// Bottom-right corner placement of an action button, in reference pixels from the corner.
inline Place bottom_right(float x, float y, float w, float h) { return {{1.0f, 0.0f}, {1.0f, 0.0f}, {-x, y}, {w, h}}; }

template <class T>
T& widget(SceneObject& parent, const std::string& name, const Place& at) {
    SceneObject& o = parent.scene().create(name, &parent);
    T& w = o.add<T>();
    w.anchor = at.anchor;
    w.pivot = at.pivot;
    w.offset = at.offset;
    w.size = at.size;
    return w;
}

ui::Text& text(SceneObject& parent, const std::string& name, const std::string& s, const Place& at, float font,
               const Color& colour, ui::TextAlign align = ui::TextAlign::center);
// A button with its label filling it.
ui::Button& button(SceneObject& parent, const std::string& name, const std::string& label, const Place& at,
                   float font = button_font);
// A pop-up in the middle of the screen with a title; hidden by the record's set-up.
SceneObject& popup(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size);
// A button at the bottom of a pop-up.
ui::Button& popup_button(SceneObject& panel, const std::string& name, const std::string& label, float x = 0.0f);
ui::Text& popup_line(SceneObject& panel, const std::string& name, const std::string& s, float y, float width);
// Calls f on the target when the button is pressed and the target still exists.
template <class T, class F>
void calls(ui::Button& button, T& target, F f) {
    button.on_click.add_listener([r = Ref<T>(&target), f] {
        if (T* t = r.get()) f(*t);
    });
}

// The button hides the panel, and Escape presses it while the panel is open (unless the panel
// already has a button of its own for Escape).
void closes(ui::Button& b, SceneObject& panel);
// Escape presses the button while the pop-up is open and no pop-up lies over it.
void escape_presses(ui::Button& b, SceneObject& popup);

}  // namespace fm::content
