#pragma once
// Brings a copy of any template of the scene into play at a point, the way the game's own
// builders do for that kind of object (scripts use it to set up fights and food).

#include <string_view>

#include "engine/math.hpp"

namespace fm {
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

// nullptr when no object has that name.
SceneObject* place_template(Scene& scene, std::string_view name, const Vec3& at);

}  // namespace fm::content
