#pragma once
// Camer_Layer_Controller: underground the sky turns to the nest's dark earth and the terrain
// layer is left out of the camera, so that the ground above does not hide the tunnels.

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Camera;

class Camer_Layer_Controller : public Component {
public:
    Ref<SceneObject> player;
    Ref<Camera> camera;
    std::string skybox = "underground";
    std::string skybox_default;  // the scene's sky at set-up

    void start() override;
    void update(float dt) override;
};

}  // namespace fm
