#pragma once
// Scene-wide look: the sky material, fog and ambient light.

#include <string>

#include "engine/color.hpp"

namespace fm {

struct SceneSettings {
    // Name of the sky material the renderer draws ("surface", "underground", ...).
    std::string sky_material = "surface";
    Color ambient_light{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = true;
    Color fog_color{0.7f, 0.8f, 0.9f, 1.0f};
    // Fog thickens from this fraction of the camera's far clip to the far clip itself.
    float fog_start_fraction = 0.6f;
};

}  // namespace fm
