#pragma once
// A button: its image's colour and its click handlers. Press it through ui_actions.hpp.
// A repeating button clicks in every frame it is held down under the pointer instead of once
// when let go, for buttons that keep something moving while held.

#include "engine/color.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm::ui {

class Button : public Control {
public:
    Color color = Color::white();
    bool repeats_while_held = false;
    UiEvent<> on_click;
};

}  // namespace fm::ui
