#pragma once
// CameraDamp: turns a camera pivot about the player's ant with the mouse dragged with the right
// button, a game controller's right stick, or a finger dragged over the world.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class CameraDamp : public Component {
public:
    float speedH = 2.0f;
    float speedV = 2.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    // Pitch stays within these degrees, so that the view never turns over the top or under the ground.
    float min_pitch = -30.0f;
    float max_pitch = 60.0f;
    // The player's screen: while it is hidden a drag moves the nest view's map, not this view.
    Ref<SceneObject> controls;

    void update(float dt) override;
};

}  // namespace fm
