/*
 * Cuts a text to the limit, counted in code points, before it is compared or stored.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>

namespace fm::ui {

void InputField::set_text(std::string_view text) {
    std::string fitted = fit(text);
    if (fitted == text_) return;
    text_ = std::move(fitted);
    on_value_changed.invoke(text_);
}

void InputField::set_character_limit(int limit) {
    character_limit_ = std::max(limit, 0);
    text_ = fit(text_);
}

std::string InputField::fit(std::string_view text) const {
    if (character_limit_ == 0) return std::string(text);
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts_character = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Cuts before the first byte of the character over the limit: with limit 2, the bytes 61
        // C3 A9 62 lose only the 62, at i = 3.
        if (starts_character && ++characters > character_limit_) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

}  // namespace fm::ui
