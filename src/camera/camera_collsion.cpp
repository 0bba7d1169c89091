#include "camera/camera_collsion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "player/player_rays.hpp"

namespace fm {

namespace {
// The share of the hit distance the camera keeps, so it stays off the obstacle's face.
constexpr float hit_share = 0.9f;
// Each notch of the wheel brings the camera this much nearer.
constexpr float zoom_per_notch = 0.88f;
}  // namespace

void CameraCollsion::awake() {
    const Vec3 local = transform().local_position();
    const float length = glm::length(local);
    dollyDir = length <= 1e-5f ? Vec3{0.0f} : local / length;
    distance = length;
    set_up_distance_ = length;
}

float CameraCollsion::settle_distance(const float* hit_distance) const {
    if (!hit_distance) return maxDistance;
    return std::clamp(*hit_distance * hit_share, minDistance, maxDistance);
}

void CameraCollsion::late_update(float /*dt*/) {
    if (const float wheel = engine().input().state().mouse_wheel(); farthest > 0.0f && wheel != 0.0f && std::isfinite(wheel))
        maxDistance = std::clamp(maxDistance * std::pow(zoom_per_notch, wheel), minDistance * 2.0f, farthest);
    // The frame's own length, which a paused game does not stop: the camera still zooms out then.
    follow(std::clamp(engine().time().unscaled_delta() * smooth, 0.0f, 1.0f));
}

void CameraCollsion::fixed_update(float /*dt*/) { follow(0.0f); }

void CameraCollsion::follow(float ease) {
    const Transform* parent = transform().parent();
    if (!parent) return;
    const Vec3 from = parent->position();
    const Vec3 desired = parent->transform_point(dollyDir * maxDistance);
    const Vec3 line = desired - from;
    const float length = glm::length(line);
    RaycastHit hit;
    // The rig's own ant never stands in the way.
    const SceneObject& rig = transform().root().object();
    const bool blocked = length > 1e-5f && player_ray(PhysicsWorld::of(scene()), rig, from, line / length, length,
                                                      layers::default_raycast, hit);
    distance = settle_distance(blocked ? &hit.distance : nullptr);
    // Easing inwards would leave the camera behind the wall meanwhile.
    const Vec3 local = transform().local_position();
    if (distance < glm::length(local))
        transform().set_local_position(dollyDir * distance);
    else
        transform().set_local_position(lerp(local, dollyDir * distance, ease));
    reach_past_the_ant();
}

void CameraCollsion::reach_past_the_ant() {
    Camera* camera = object().get<Camera>();
    if (!camera) return;
    if (camera->far_clip != far_clip_written_) far_clip_added_ = 0.0f;
    const float extra = std::max(glm::length(transform().local_position()) - set_up_distance_, 0.0f);
    camera->far_clip += extra - far_clip_added_;
    far_clip_added_ = extra;
    far_clip_written_ = camera->far_clip;
    camera->fog_offset = extra;
}

}  // namespace fm
