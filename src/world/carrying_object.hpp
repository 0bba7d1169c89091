#pragma once
// Carrying_Object: a killed insect's body that any number of ants carry home together. Each ant
// that touches it joins as a carrier, pinned to one of the body's carrier slots, and the body
// walks on its own navigation agent to the nest entrance, where it becomes a food source.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Animator_Object;
class Insect_Brain;
class NavAgent;
class Terrain;

class Carrying_Object : public Component {
public:
    Ref<Insect_Brain> insect_brain;
    Ref<NavAgent> nav_agent;
    Ref<SceneObject> food_source_object;
    std::string name = "Insect";
    float minimal_carrying_tigger_radius = 1.0f;
    float dest_dist = 5.0f;
    bool is_carring = false;
    Vec3 current_destination{0.0f};
    std::vector<Ref<SceneObject>> carryier_ant;
    std::vector<Ref<SceneObject>> carryier_transform;
    Ref<Animator_Object> animator;
    float speed = 3.0f;
    bool is_in_nest = false;
    Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Terrain> terrain;
};

}  // namespace fm
