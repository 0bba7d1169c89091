#pragma once
// A container for other elements; with a background it is drawn and stops the pointer.

#include <optional>

#include "engine/color.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm::ui {

class Panel : public UiElement {
public:
    std::optional<Color> background;
    // A window that the player goes on working around (with a background): where it would cover
    // a control outside it, its canvas fits itself smaller instead.
    bool keeps_clear = false;

    bool catches_pointer() const override { return background.has_value(); }
};

}  // namespace fm::ui
