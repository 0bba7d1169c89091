/*
 * Picks the scene's main camera and converts between world positions and screen pixels. Both
 * directions share viewport_size and fov_radians, so they agree on the picture's shape.
 * world_to_screen_point goes through the projection matrix; screen_point_to_ray undoes it with the
 * tangent of half the field of view.
 */
#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene.hpp"

namespace fm {

Camera* Camera::main(const Scene& scene) {
    Camera* best = nullptr;
    // On equal depth the camera found first wins; the result is null when none is enabled.
    for (Camera* c : scene.find_components<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vec2 Camera::viewport_size(float screen_width, float screen_height) const {
    // A floor above zero keeps the later divisions by width and height from dividing by zero.
    constexpr float tiny = 1e-6f;
    return {std::max(viewport.width * screen_width, tiny), std::max(viewport.height * screen_height, tiny)};
}

float Camera::aspect(float screen_width, float screen_height) const {
    const Vec2 size = viewport_size(screen_width, screen_height);
    return size.x / size.y;
}

float Camera::fov_radians() const { return degrees_to_radians(std::clamp(field_of_view, 0.01f, 179.0f)); }

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    const Mat4 camera_from_world = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
    // The camera looks along its own +z while the projection expects -z in front, so z is flipped
    // last.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * camera_from_world;
}

Mat4 Camera::projection_matrix(float aspect) const {
    const float near_plane = std::max(near_clip, 1e-4f);
    // Far is held just beyond near, since equal planes would divide by zero in the matrix.
    return glm::perspectiveRH_NO(fov_radians(), aspect, near_plane, std::max(far_clip, near_plane * 1.001f));
}

Vec3 Camera::world_to_screen_point(const Vec3& world, float screen_width, float screen_height) const {
    const Vec2 size = viewport_size(screen_width, screen_height);
    // view_matrix() with the subtraction first, which keeps precision for points near a camera
    // far from the origin.
    const Transform& t = transform();
    const Vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    const Vec4 clip = projection_matrix(size.x / size.y) * Vec4(local.x, local.y, -local.z, 1.0f);
    // clip.w is the distance along the forward axis; a point on the camera's own plane has none.
    const float w = std::fabs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
    const Vec2 ndc = Vec2(clip.x, clip.y) / w;
    return {viewport.x * screen_width + (ndc.x * 0.5f + 0.5f) * size.x,
            viewport.y * screen_height + (ndc.y * 0.5f + 0.5f) * size.y, clip.w};
}

Ray Camera::screen_point_to_ray(const Vec2& point, float screen_width, float screen_height) const {
    const Vec2 size = viewport_size(screen_width, screen_height);
    // On a full 800 x 600 viewport the point (600, 300) gives (0.5, 0).
    const Vec2 ndc = (point - Vec2(viewport.x * screen_width, viewport.y * screen_height)) / size * 2.0f - 1.0f;
    const float t = std::tan(fov_radians() * 0.5f);
    // The direction in the camera's own axes that reaches one unit forward.
    const Vec3 local{ndc.x * t * size.x / size.y, ndc.y * t, 1.0f};
    const Transform& tr = transform();
    const Vec3 along = tr.rotation() * local;
    // The direction still has a forward part of 1 here, so scaling it by the near distance starts
    // the ray on the near plane; normalizing first would start off-centre rays short of it.
    return {tr.position() + along * std::max(near_clip, 1e-4f), normalized(along)};
}

Camera* camera_of(const Ref<SceneObject>& object) {
    SceneObject* o = object.get();
    return o ? o->get<Camera>() : nullptr;
}

}  // namespace fm
