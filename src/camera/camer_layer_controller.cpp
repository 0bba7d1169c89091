/*
 * Remembers the scene's sky at the start, then at each update picks the sky and the camera's
 * terrain bit from the player's position alone.
 */
#include "camera/camer_layer_controller.hpp"

#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/scene.hpp"

namespace fm {

void Camer_Layer_Controller::start() {
    if (!camera) camera = object().get<Camera>();
    skybox_default = scene().settings.sky_material;
}

void Camer_Layer_Controller::update(float /*dt*/) {
    const SceneObject* p = player.get();
    Camera* cam = camera.get();
    if (!p || !cam) return;
    const Vec3 at = p->transform().position();
    // Either side is enough: at x 990 an ant counts as underground even at z 40.
    const bool underground = at.z <= 0.0f || at.x <= 0.0f || at.x >= 980.0f;
    scene().settings.sky_material = underground ? skybox : skybox_default;
    if (underground)
        cam->culling_mask &= ~layers::bit(layers::terrain);
    else
        cam->culling_mask |= layers::bit(layers::terrain);
}

}  // namespace fm
