#pragma once
// Routes the pointer (mouse button 0 and fingers) to the UI model after the input sources have
// reported a frame, through ui_actions so that a click in the window and a press in a test do
// the same. A press counts when the pointer goes down and comes up on the same usable button (a
// repeating button is pressed in every frame it is held instead);
// sliders follow a held pointer; a drop-down opens a list below itself; an input field takes the
// keyboard until Enter, Escape or a click elsewhere; the on-screen joystick and touchpad feed
// the snapshot's "Joystick" and "Touchpad". Whenever the UI takes the pointer it sets
// pointer_over_ui, so the click does not also reach the world.

#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/ref.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect.hpp"

namespace fm {
class Scene;
}

namespace fm::app {

class UiRouter {
public:
    // The mouse hovering over the UI also sets pointer_over_ui (a window with the mouse inside).
    bool hover_enabled = false;

    void route(Scene& scene, InputState& state, float dt);

    // Keyboard for the focused input field; true when it took the text or key.
    bool text_input(std::string_view utf8);
    bool key_input(Key key);
    // A controller types a letter at a time, so that a name can be given without a keyboard:
    // the pad's up and down turn the last letter through A-Z, a-z, 0-9, space, '-' and '_', right
    // adds a letter, left erases one, A, RT or Start finish as Enter does and B leaves as Escape.
    // True when the field took the button.
    bool pad_input(PadButton button);
    bool editing() const { return focused_.get() != nullptr; }
    // The field is being typed into with a controller: the drawer shows how.
    bool pad_editing() const { return editing() && pad_editing_; }

    // Keyboard and controller focus: steps through the usable controls that nothing covers, in
    // reading order (rows from the top, left to right), wrapping at the ends; the first step
    // from no focus lands on the first (or, backwards, the last). False when there is none.
    bool move_focus(Scene& scene, int step);
    // Acts on the focused control as a click would: presses a button, starts typing in a field,
    // takes a drop-down's next option; a slider moves by a twentieth of its range with `nudge`.
    // False without a focused control.
    bool activate_focus(Scene& scene);
    bool nudge_focus(int direction);
    ui::Control* keyboard_focus() const { return key_focus_.get(); }

    // For drawing.
    ui::InputField* focused_field() const { return focused_.get(); }
    ui::Dropdown* open_dropdown() const { return open_.get(); }
    const ui::UiElement* held_element() const;
    const ui::UiElement* hovered_element() const { return hovered_.get(); }
    // The i-th option's row of an open drop-down's list, which hangs below the drop-down.
    static ui::Rect dropdown_item_rect(const ui::Dropdown& dropdown, int index, Vec2 screen_size);

private:
    struct Capture {
        int pointer = 0;  // -1: the mouse; otherwise a finger id
        Ref<ui::UiElement> element;
        Vec2 last{0.0f};
    };

    // Each returns whether the UI took the pointer.
    bool down(Scene& scene, InputState& state, int pointer, Vec2 at);
    bool move(InputState& state, int pointer, Vec2 at, float dt);
    bool up(Scene& scene, InputState& state, int pointer, Vec2 at, bool cancelled);
    Capture* find(int pointer);
    void end_edit();

    std::vector<Capture> captures_;
    Ref<ui::Dropdown> open_;
    Ref<ui::InputField> focused_;
    Ref<ui::UiElement> hovered_;
    Ref<ui::Control> key_focus_;
    bool hovered_known_ = false;
    bool pad_editing_ = false;
    Vec2 screen_{1280.0f, 720.0f};
};

}  // namespace fm::app
