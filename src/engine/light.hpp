#pragma once
// A light the renderer shines on the scene. A directional light shines along its object's forward
// axis from infinitely far away; a point light shines in every direction from its object's position
// and fades to nothing at `range`.

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace fm {

enum class LightType { directional, point };

class Light : public Component {
public:
    LightType type = LightType::directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only, in world units
};

}  // namespace fm
