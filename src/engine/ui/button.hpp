#pragma once
// A button: its image's colour and its click handlers. Press it through ui_actions.hpp.

#include "engine/color.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm::ui {

class Button : public Control {
public:
    Color color = Color::white();
    UiEvent<> on_click;
};

}  // namespace fm::ui
