#pragma once
// A picture or a plain coloured area; fill_amount shows a part of it, as a level bar does.

#include <string>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm::ui {

class Image : public UiElement {
public:
    Color color = Color::white();
    std::string picture;  // empty: a plain area of `color`

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) { fill_amount_ = clamp01(amount); }

    bool catches_pointer() const override { return true; }

private:
    float fill_amount_ = 1.0f;
};

}  // namespace fm::ui
