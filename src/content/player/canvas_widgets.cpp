/*
 * Builds labelled buttons, text lines and titled pop-ups from the `widget` template, so each piece
 * is a named child object. Captions, titles and lines share one text helper. Pop-ups are returned
 * still active, and the button that closes one is wired separately.
 */
#include "content/player/canvas_widgets.hpp"

#include "engine/ui/panel.hpp"
#include "frontend/popup_back.hpp"

namespace fm::content {

ui::Text& text(SceneObject& parent, const std::string& name, const std::string& s, const Place& at, float font,
               const Color& colour, ui::TextAlign align) {
    ui::Text& t = widget<ui::Text>(parent, name, at);
    t.text = s;
    t.font_size = font;
    t.color = colour;
    t.alignment = align;
    return t;
}

ui::Button& button(SceneObject& parent, const std::string& name, const std::string& label, const Place& at, float font) {
    ui::Button& b = widget<ui::Button>(parent, name, at);
    b.color = button_colour;
    text(b.object(), name + " Label", label, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, at.size}, font, label_colour);
    return b;
}

SceneObject& popup(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size) {
    ui::Panel& p = widget<ui::Panel>(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, size});
    p.background = popup_colour;
    // Leaves 20 pixels on either side: a 540 wide pop-up gets a 500 wide title.
    text(p.object(), name + " Title", title, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {size.x - 40.0f, 36.0f}}, 26.0f,
         popup_text);
    return p.object();
}

ui::Button& popup_button(SceneObject& panel, const std::string& name, const std::string& label, float x) {
    // x counts from the panel's middle, so buttons at -115 and 115 stand 30 pixels apart.
    return button(panel, name, label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, 20.0f}, {200.0f, 64.0f}});
}

ui::Text& popup_line(SceneObject& panel, const std::string& name, const std::string& s, float y, float width) {
    return text(panel, name, s, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, 34.0f}}, 22.0f, popup_text);
}

void closes(ui::Button& b, SceneObject& panel) {
    // The weak reference makes a press do nothing once the panel is gone.
    b.on_click.add_listener([p = Ref<SceneObject>(&panel)] {
        if (SceneObject* o = p.get()) o->set_active(false);
    });
    // The first button keeps Escape; later ones only hide the panel.
    if (!panel.get<Popup_Back>()) escape_presses(b, panel);
}

void escape_presses(ui::Button& b, SceneObject& popup) {
    // Reuses the pop-up's one Popup_Back, so a later call replaces the button.
    Popup_Back* back = popup.get<Popup_Back>();
    if (!back) back = &popup.add<Popup_Back>();
    back->close = &b;
}

}  // namespace fm::content
