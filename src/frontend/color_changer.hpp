#pragma once
// Color_Changer: a button that shows whether it is switched on by its colour. It starts on.

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"

namespace fm {

class Color_Changer : public Component {
public:
    Ref<ui::Button> btn_image;  // the button whose colour shows the state
    Color color_default;
    Color selcted_color = Color::green();

    void start() override;
    void clicked();
};

}  // namespace fm
