#pragma once
// A viewpoint the renderer draws from, and the conversions between world points and its pixels.
//
// The camera looks along its object's forward axis (+z of the left-handed world), with its up axis
// up and its right axis to the right of the picture. Screen points are pixels with the origin at
// the bottom-left corner of the screen. The viewport is the part of the screen the camera draws
// into, in fractions of the screen from the bottom-left.

#include <cstdint>
#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/layers.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {

class Scene;

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, in degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    // How much of far_clip is a zoomed-out rig's distance behind what it looks at: the fog
    // starts that much farther too, so that what the player looks at stays clear.
    float fog_offset = 0.0f;
    std::uint32_t culling_mask = layers::all;  // bit n set: draws objects of layer n
    // Cameras draw in increasing depth, each over the picture of the ones before.
    float depth = 0.0f;
    ViewportRect viewport;
    Color clear_color{0.19f, 0.3f, 0.47f, 1.0f};
    // This camera's sky instead of the scene's, when set (a view from inside the earth, say).
    std::string sky_material;

    bool active() const { return is_active_and_enabled(); }
    bool draws_layer(int layer) const { return (culling_mask & layers::bit(layer)) != 0; }

    // The active camera of greatest depth (the first one found on a tie), or nullptr. Scans the
    // scene, so call it once per frame, not once per object.
    static Camera* main(const Scene& scene);

    // Width over height of the viewport on a screen of that size, in pixels.
    float aspect(float screen_width, float screen_height) const;

    // x and y: the pixel where the point appears (outside the screen when it is out of view); z:
    // its distance in front of the camera along the forward axis, negative behind it. A point
    // behind the camera lands mirrored through the centre, so check z > 0 before drawing at x, y.
    Vec3 world_to_screen_point(const Vec3& world, float screen_width, float screen_height) const;
    // The ray from the near plane through that pixel; world_to_screen_point of any of its points
    // gives the pixel back.
    Ray screen_point_to_ray(const Vec2& point, float screen_width, float screen_height) const;

    // For OpenGL, used as they are: the view matrix maps the left-handed world into OpenGL's
    // right-handed eye space (x right, y up, looking down -z) by flipping z, and the projection is
    // the usual right-handed one with depth from -1 (near) to 1 (far) in clip space. The flip
    // does not mirror the picture: a triangle winds on screen as it looks from the camera in the
    // world. The camera's scale is ignored.
    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;

private:
    // Viewport size in pixels, at least a tiny fraction of one so that results stay finite.
    Vec2 viewport_size(float screen_width, float screen_height) const;
    // The vertical field of view, kept inside (0, 180) degrees.
    float fov_radians() const;
};

// The camera on the object, or nullptr when the object is gone or carries none.
Camera* camera_of(const Ref<SceneObject>& object);

}  // namespace fm
