/*
 * Remembers the button's starting colour; each clicked call swaps between it and selcted_color,
 * and start makes the first swap.
 */
#include "frontend/color_changer.hpp"

namespace fm {

void Color_Changer::start() {
    if (ui::Button* b = btn_image.get()) color_default = b->color;
    clicked();
}

void Color_Changer::clicked() {
    ui::Button* b = btn_image.get();
    if (!b) return;
    b->color = b->color == color_default ? selcted_color : color_default;
}

}  // namespace fm
