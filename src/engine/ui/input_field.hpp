#pragma once
// A line of text the user types, such as a colony's name.

#include <string>
#include <string_view>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm::ui {

class InputField : public Control {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; the value-changed handlers run when it changed.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text) { text_ = fit(text); }

    // In characters (UTF-8 code points, so a name is never cut inside a letter); 0 means none.
    // A lower limit cuts the text without calling the handlers.
    int character_limit() const { return character_limit_; }
    void set_character_limit(int limit);

    UiEvent<std::string> on_value_changed;
    // When the user is done with the text (presses Enter or leaves the field).
    UiEvent<std::string> on_end_edit;
    // When the user confirms the text with Enter, after the end of the edit.
    UiEvent<std::string> on_submit;

private:
    std::string fit(std::string_view text) const;

    std::string text_;
    int character_limit_ = 0;
};

}  // namespace fm::ui
