#pragma once
// Panel_activator: a button that opens and closes a panel. A colony window it closes applies its
// control panel first, and one it opens is filled afresh before it shows.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Panel_activator : public Component {
public:
    Ref<SceneObject> panel;
    Ref<SceneObject> chrachterPanel;  // a panel closed first; may be empty
    bool is_activ_at_beging = false;  // leave `panel` open at scene start

    void start() override;
    void clicked();
};

}  // namespace fm
