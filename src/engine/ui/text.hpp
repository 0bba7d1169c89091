#pragma once
// A label.

#include <string>

#include "engine/color.hpp"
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
