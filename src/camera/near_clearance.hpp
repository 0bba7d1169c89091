#pragma once
// How near the bodies in a camera's view come to its eye: the creatures (ants and insects) and
// the camera's own rig, the player's ant. A body part nearer than the near clip is cut open on
// the screen, so the player cameras must keep every body farther than that, at their closest
// zoom and in the tightest chambers too.

#include <optional>
#include <string>

#include "engine/math.hpp"

namespace fm {

class Camera;
class Scene;

struct NearClearance {
    float near_clip = 0.0f;
    // The least distance in front of the eye, along its view, of a body's corner that lies on the
    // screen; none while no body is in view within `reach`.
    std::optional<float> nearest_body;
    std::string body;  // the object that part belongs to
};

NearClearance near_clearance(const Scene& scene, const Camera& camera, Vec2 screen, float reach = 5.0f);

}  // namespace fm
