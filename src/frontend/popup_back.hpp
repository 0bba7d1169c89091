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
    // A pop-up only its own choice ends (the death dialog): Escape leaves it up and reaches
    // nothing behind it.
    bool holds = false;

    // The topmost open pop-up on a screen whose close button can be pressed: later children lie
    // over earlier ones and over their parent. nullptr when none is open.
    static Popup_Back* topmost(const SceneObject& screen);
    // Presses the close button; false when it cannot be pressed. A holding pop-up takes the
    // Escape without doing anything.
    bool go_back();
};

}  // namespace fm
