#pragma once
// A label.

#include <string>
#include <utility>

#include "engine/color.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm::ui {

enum class TextAlign { left, center, right };

class Text : public UiElement {
public:
    std::string text;
    float font_size = 14.0f;  // reference pixels
    Color color = Color::black();
    TextAlign alignment = TextAlign::left;
    // Lines start at the top of the box (a list) instead of sitting in its middle (a label).
    bool from_top = false;
};

}  // namespace fm::ui

namespace fm {

// Sets the label's text; a label that is gone takes nothing.
inline void set_text(const Ref<ui::Text>& label, std::string text) {
    if (ui::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace fm
