/*
 * Fills the object panel for one object: the picture is copied from the object's icon, and the
 * text is built by a free function that needs no panel. The image and the text are checked
 * separately, so a panel that lacks one still fills the other.
 */
#include "player/grabbable_panel.hpp"

#include <algorithm>

#include "agents/larva_brain.hpp"
#include "common/decimal_text.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/player_ui.hpp"
#include "world/grabable_object.hpp"

namespace fm {

namespace {

// The bounds are inclusive and tried from the top down: food 3.0 gives Male Larva, 2.9 gives
// Soldier Larva.
const char* larva_name(float food) {
    if (food >= 4.0f) return "Queen Larva";
    if (food >= 3.0f) return "Male Larva";
    if (food >= 2.0f) return "Soldier Larva";
    return "Ant Larva";
}

}  // namespace

std::string object_info_text(const Grabable_Object& obj) {
    if (const Larva_Brain* larva = obj.object().get<Larva_Brain>()) {
        // A growth below zero is shown as 0.
        const float g = std::max(larva->growth, 0.0f);
        const float f = larva->food;
        if (g >= Larva_Brain::pupa_growth) return "Ant Puppae";
        return std::string(larva_name(f)) + "\n Food: " + decimal_text(f) + "\n Growth: " + decimal_text(g);
    }
    // Only the type "default" lists its energy; any other type shows the bare name.
    if (obj.type == "default") return obj.piece_name + "\n Energy:  " + decimal_text(obj.enegy_amount);
    return obj.piece_name;
}

void Grabbable_Panel::show_object_info(const Grabable_Object& obj) {
    if (ui::Image* picture = img.get()) {
        // Without an icon the old picture would describe another object: the image hides.
        const ui::Image* icon = obj.icon.get();
        if (icon) {
            picture->picture = icon->picture;
            picture->color = icon->color;
        }
        show(picture, icon != nullptr);
    }
    if (ui::Text* t = txt.get()) t->text = object_info_text(obj);
}

}  // namespace fm
