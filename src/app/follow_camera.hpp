#pragma once
// A stand-in for the game's own cameras: while the scene's main camera is a free camera (no
// parent rig), it orbits the centroid of the active ants (objects on the "ants" layer) — once it
// follows, of those within group_radius of where it looks, so it stays with a group — at a
// distance, turned by dragging with the right mouse button (or the "Mouse X/Y" axes while it is
// held) and zoomed with the wheel, and it stays above the terrain. Without ants the camera is
// given back its own pose from the scene.

#include "app/scene_view.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {
class Camera;
class InputState;
class Scene;
}  // namespace fm

namespace fm::app {

class FollowCamera {
public:
    float distance = 16.0f;
    float min_distance = 4.0f;
    float max_distance = 250.0f;
    float pitch = 30.0f;  // degrees above the horizon
    float yaw = 0.0f;     // degrees, 0 looks along +z
    float degrees_per_pixel = 0.3f;
    float follow_rate = 4.0f;  // how fast the pivot catches up with the ants, per second
    float group_radius = 40.0f;  // ants this close to the pivot make the watched group

    // After the frame's updates; returns whether it placed the camera.
    bool update(const SceneView& scene, const InputState& input, float dt);
    bool following() const { return following_; }
    Vec3 pivot() const { return pivot_; }

private:
    Ref<Camera> camera_;
    Vec3 home_position_{0.0f};
    Quat home_rotation_{identity_rotation};
    Vec3 pivot_{0.0f};
    bool following_ = false;
};

// Centre of the active ants' root objects (the parts of a model share their root's layer): of all
// of them without a pivot, else of those within `radius` of it, else the one nearest to it;
// false without ants.
bool watched_ants(const SceneView& scene, const Vec3* pivot, float radius, Vec3& out);

}  // namespace fm::app
