#pragma once
// Bound_Text: a text of the interface that names keys and controller buttons as the player has
// bound them on the controls screen. Its pattern writes "{key:ID}" for the key of the action ID
// and "{pad:ID}" for its controller button (IDs as in control_actions()); the text is written
// again whenever the preference store changes, so a hint follows a new binding at once.

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "frontend/control_bindings.hpp"

namespace fm {

namespace ui {
class Text;
}

// The pattern with every "{key:ID}" and "{pad:ID}" replaced by what the bindings give that
// action; a place holder naming no action stays as it is written.
std::string with_bindings(std::string_view pattern, const ControlBindings& bindings);

class Bound_Text : public Component {
public:
    std::string pattern;

    void update(float dt) override;

private:
    bool written_ = false;
    unsigned revision_written_ = 0;
};

// Gives the text a Bound_Text with that pattern, written with the default bindings until its
// first update reads the store.
Bound_Text& name_bindings(ui::Text& text, std::string pattern);

}  // namespace fm
