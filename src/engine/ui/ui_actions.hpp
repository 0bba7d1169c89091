#pragma once
// What a user does to the UI. The window and the tests both go through these, so a test presses
// a button exactly as a click would: a hidden or switched-off widget does nothing and the call
// returns false.

#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm {
class Scene;
}

namespace fm::ui {

// Runs the click handlers.
bool press(Button& button);
// Presses the first usable button on an object of that name; false when there is none.
bool press(Scene& scene, std::string_view object_name);
// Clamps, rounds and calls the handlers when the value changed.
bool set_value(Slider& slider, float value);
// False also for an index that is not one of the options.
bool choose(Dropdown& dropdown, int index);
// Adds the text at the end, as typing would, up to the character limit.
bool type(InputField& field, std::string_view text);
// Takes the last letter (a whole UTF-8 code point) off the text.
void erase_last_letter(std::string& text);
// Takes the field's last letter away, as Backspace does.
bool erase_letter(InputField& field);
// Ends the edit: the end-edit handlers get the text.
bool submit(InputField& field);

// The topmost visible element that catches the pointer at a screen point, or nullptr. Root
// canvases are searched from the highest sort order down (the later one on top when equal), and
// within a canvas later children lie over earlier ones and over their parent.
UiElement* element_at(Scene& scene, Vec2 point, Vec2 screen_size);
// The same element when it is a usable control; nullptr when the point is over nothing or over
// something that only blocks the pointer (a panel, an image, a switched-off button).
Control* control_at(Scene& scene, Vec2 point, Vec2 screen_size);

}  // namespace fm::ui
