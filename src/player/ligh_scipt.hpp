#pragma once
// LighScipt: the scene's lights dim when the player's ant goes underground, so the nest reads as
// the dark place it is; they shine fully again on the surface.

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Light;

class LighScipt : public Component {
public:
    static constexpr float surface_intensity = 1.0f;
    static constexpr float nest_intensity = 0.6f;

    Ref<SceneObject> player;
    std::vector<Ref<Light>> lights;

    // The lights of the first three child objects.
    void start() override;
    void update(float dt) override;
};

// The player's ant stands on the surface, beyond the nest's edge at z 20.
bool above_the_nest(const SceneObject& player);

}  // namespace fm
