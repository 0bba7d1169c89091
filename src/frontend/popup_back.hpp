#pragma once
// Popup_Back: a pop-up that Escape closes. Escape presses the pop-up's own close button, so that
// closing it by key does all that closing it by hand does (the colony window applies its
// sliders, the nest mate's panel takes its marker away).

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/button.hpp"

namespace fm {

class Popup_Back : public Component {
public:
    Ref<ui::Button> close;

    // The topmost open pop-up on a screen whose close button can be pressed: later children lie
    // over earlier ones and over their parent. nullptr when none is open.
    static Popup_Back* topmost(const SceneObject& screen);
    // Presses the close button; false when it cannot be pressed.
    bool go_back();
};

}  // namespace fm
