#include "camera/camera_damp.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace fm {

void CameraDamp::update(float /*dt*/) {
    if (const SceneObject* screen = controls.get(); screen && !screen->active_in_hierarchy()) return;
    const InputState& input = engine().input().state();
    // The mouse turns the view only while the right button drags it, so that pointing at buttons
    // leaves the view alone; what the axes hold beyond the pointer's own movement is the stick's.
    const Vec2 pointer = input.mouse_delta() * InputState::mouse_axis_per_pixel;
    Vec2 turn{input.axis(Axis::mouse_x), input.axis(Axis::mouse_y)};
    if (!input.mouse_button(1)) turn -= pointer;
    // A finger dragged over the world (not over the controls) turns it as the mouse does.
    if (!input.pointer_over_ui && input.touch_count() == 1 && input.touches()[0].phase == TouchPhase::moved)
        turn += input.touches()[0].delta * InputState::mouse_axis_per_pixel;
    yaw += speedH * turn.x;
    pitch = std::clamp(pitch - speedV * turn.y, min_pitch, max_pitch);
    transform().set_local_rotation(euler(pitch, yaw, 0.0f));
}

}  // namespace fm
