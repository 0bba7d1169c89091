#pragma once
// A text that stays over a point of the world: each frame, after the cameras have moved, it puts
// itself at the screen position of its target (plus a world offset) as the camera sees it. While
// the point is behind the camera or off the screen it is out of view and not drawn.

#include "engine/camera.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace fm::ui {

class WorldLabel : public Text {
public:
    // The object followed; without one, world_offset is the world point itself.
    Ref<SceneObject> target;
    Vec3 world_offset{0.0f, 2.0f, 0.0f};
    // The camera that sees the point; the scene's main camera when empty.
    Ref<Camera> camera;

    bool in_view() const { return in_view_; }
    // Places the label now; late_update does it every frame.
    void follow();
    void late_update(float dt) override;

private:
    bool in_view_ = false;
};

}  // namespace fm::ui
