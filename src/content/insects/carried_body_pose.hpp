#pragma once
// CarriedBodyPose: how a dead insect that its ants carry home is drawn. The rules walk the body on
// its own path and pin each carrier's mandibles to a slot beside it; drawn where the rules keep it,
// the body would lie at the path's height, floating over or sinking between the ants that hold it.
// Drawn, it rests on its carriers' mandibles, tilted to the ground under them, and each carrier's
// drawn body turns about its mandibles to face it. Looks only: no rule reads what it moves, and a
// body nobody draws is left alone.

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {
class Carrying_Object;
}

namespace fm::content {

class AntPose;

// An ant's own drawn body: the model straight under it, not one that it holds.
AntPose* drawn_body_of(const SceneObject& ant);

class CarriedBodyPose : public Component {
public:
    Ref<Carrying_Object> load;
    Ref<SceneObject> rig;  // the drawn body's root under the insect: its driver's object
    Ref<AntPose> pose;     // the drawn body's pose

    // Seconds the drawn body takes to follow most of the way when its carriers change.
    static constexpr float follow_time = 0.2f;

    void awake() override;
    void late_update(float dt) override;
    void on_destroy() override;

private:
    // Puts the drawn body and every turned carrier back where the rules keep them.
    void release();
    void turn_carrier(SceneObject& carrier, const Vec3& centre);

    std::vector<Ref<SceneObject>> turned_;  // the carriers' drawn bodies turned towards the body
    Vec3 rig_rest_{0.0f};                   // the rig's place under the insect
    bool lifted_ = false;
    float drawn_lift_ = 0.0f;  // up from the mandibles' height to where the lowest point rests on them
    Quat drawn_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fm::content
