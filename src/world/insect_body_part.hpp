#pragma once
// Insect_Body_Part: a collider on a limb that stands for the whole insect. Ants and the player's
// ant that touch it treat the contact as a contact with `insect_main_body`.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Insect_Body_Part : public Component {
public:
    Ref<SceneObject> insect_main_body;
};

}  // namespace fm
