#pragma once
// Slider_Change: keeps the label of a patrol-radius slider in step with the slider.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {
namespace ui {
class Slider;
class Text;
}  // namespace ui

class Slider_Change : public Component {
public:
    Ref<ui::Slider> slider;

    // The radius shown is the slider's value to the nearest whole number, halves to the even one.
    void change_text(ui::Text& txt) const;
};

}  // namespace fm
