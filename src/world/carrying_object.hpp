#pragma once
// Carrying_Object: a killed insect's body that any number of ants carry home together. Each ant
// that touches it joins as a carrier, pinned to one of the body's carrier slots, and the body
// walks on its own navigation agent to the nest entrance, where it becomes a food source.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Animator_Object;
class Insect_Brain;
class NavAgent;
class Terrain;

class Carrying_Object : public Component {
public:
    Ref<Insect_Brain> insect_brain;        // found when created; destroyed when the body becomes a load
    Ref<NavAgent> nav_agent;               // found when created
    Ref<SceneObject> food_source_object;   // piece template of the food source the body becomes
    std::string name = "Insect";           // name given to that food source
    float minimal_carrying_tigger_radius = 1.0f;
    float dest_dist = 5.0f;                // drawn from [5, 10] when created
    bool is_carring = false;               // the body is a load
    Vec3 current_destination{0.0f};
    std::vector<Ref<SceneObject>> carryier_ant;        // carriers in joining order
    std::vector<Ref<SceneObject>> carryier_transform;  // carrier slots, in slot order
    Ref<Animator_Object> animator;  // its object's name tells the kind ("Insect Tick FBX": a tick)
    float speed = 3.0f;
    bool is_in_nest = false;  // over the nest floor rather than the terrain
    Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Terrain> terrain;

    // A load moves at 0.1 a second per carrier, up to this.
    static constexpr float max_speed = 4.0f;

    void start() override;
    void update(float dt) override;

    // Makes the dead insect a load; its death routine calls this 2 seconds after death.
    void became_food_source();
    // An ant that touched the load asks to join; `position` is where the load is to go.
    void ant_for_carrying_approches(const Ref<SceneObject>& ant, const Vec3& position);
    // Appends every leaf below root, except the model's tail and main bone, as a carrier slot.
    void find_carrying_transforms(const Transform& root);
    // Turns the body towards `direction`, tilted to the slope.
    void update_roation(const Vec3& direction, float dt);

private:
    Routine stick_ant_to_body(Ref<SceneObject> ant, Vec3 position);
    // At the destination: the body becomes a food source and lets its carriers go.
    void arrive();
    // Over the nest floor or the terrain, and the floor's height.
    void ground_test();
    // Puts each carrier so that its mandibles come to its slot.
    void place_carriers();

    float floor_height_ = 0.0f;  // where the last ground test hit
};

}  // namespace fm
