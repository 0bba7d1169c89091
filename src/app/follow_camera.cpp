/*
 * Orbits a parentless main camera around the ants. Each update asks watched_ants for a point to
 * look at, eases the pivot towards it, applies mouse input and places the camera. The pivot kept
 * from one frame selects the ants that count in the next, so the following state must be dropped
 * whenever the camera changes or the ants run out.
 */
#include "app/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::app {

// Once following, only the ants near the pivot count, so that the camera stays with a group
// instead of drifting to the empty ground between ants that scatter over the map.
bool watched_ants(const SceneView& scene, const Vec3* pivot, float radius, Vec3& out) {
    if (scene.ants.empty()) return false;
    Vec3 sum{0.0f};
    int n = 0;
    const SceneObject* nearest = nullptr;
    float nearest_d = 0.0f;
    for (const SceneObject* o : scene.ants) {
        const Vec3 p = o->transform().position();
        const float d = pivot ? glm::distance(p, *pivot) : 0.0f;
        if (!pivot || d <= radius) {
            sum += p;
            ++n;
        }
        if (!nearest || d < nearest_d) {
            nearest = o;
            nearest_d = d;
        }
    }
    // With nobody inside the radius, nearest is still set, because the list was not empty.
    out = n > 0 ? sum / static_cast<float>(n) : nearest->transform().position();
    return true;
}

bool FollowCamera::update(const SceneView& scene, const InputState& input, float dt) {
    Camera* cam = scene.main_camera();
    // A new camera's own pose is stored before anything moves it, and its yaw starts the orbit.
    if (cam != camera_.get()) {
        camera_ = cam;
        following_ = false;
        if (cam) {
            home_position_ = cam->transform().position();
            home_rotation_ = cam->transform().rotation();
            yaw = euler_angles(home_rotation_).y;
        }
    }
    if (!cam || cam->transform().parent()) return false;

    Vec3 target;
    if (!watched_ants(scene, following_ ? &pivot_ : nullptr, group_radius, target)) {
        if (following_) cam->transform().set_position_and_rotation(home_position_, home_rotation_);
        following_ = false;
        return false;
    }
    // The first frame jumps to the target; later ones close a share that depends on elapsed time,
    // not on frame count: rate 4 and dt 0.25 cover 1 - e^-1, about 63%.
    pivot_ = following_ ? lerp(pivot_, target, 1.0f - std::exp(-follow_rate * dt)) : target;
    following_ = true;

    if (input.mouse_button(1)) {
        yaw += input.mouse_delta().x * degrees_per_pixel;
        pitch -= input.mouse_delta().y * degrees_per_pixel;
    }
    pitch = std::clamp(pitch, -10.0f, 85.0f);
    // Each wheel step multiplies the distance, so 16 becomes 14.08 after one step of +1.
    distance = std::clamp(distance * std::pow(0.88f, input.mouse_wheel()), min_distance, max_distance);

    const Quat turn = euler(pitch, yaw, 0.0f);
    Vec3 eye = pivot_ - (turn * axis::forward) * distance;
    if (const Terrain* terrain = scene.terrain; terrain && terrain->contains_xz(eye))
        eye.y = std::max(eye.y, terrain->sample_height(eye) + 1.5f);
    cam->transform().set_position(eye);
    cam->transform().look_at(pivot_ + Vec3{0.0f, 1.0f, 0.0f});
    return true;
}

}  // namespace fm::app
