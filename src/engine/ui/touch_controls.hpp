#pragma once
// The touch-controls layer: an on-screen joystick and a touchpad that the content places on a
// canvas like any widget. The window draws them and, while a finger or the mouse holds one, feeds
// the input snapshot's "Joystick" and "Touchpad" values; they stop the pointer like buttons do.

#include "engine/ui/ui_element.hpp"

namespace fm::ui {

// A round stick: the pointer's offset from the centre over the radius (half the smaller side)
// gives x and y in -1..1, and both return to 0 when it is let go.
class Joystick : public UiElement {
public:
    bool catches_pointer() const override { return true; }
};

// A pad that turns horizontal strokes into a value: the stroke's speed, in widths of the pad per
// second times `sensitivity`, kept within -1..1; 0 while the finger rests or is lifted.
class Touchpad : public UiElement {
public:
    float sensitivity = 4.0f;
    bool catches_pointer() const override { return true; }
};

}  // namespace fm::ui
