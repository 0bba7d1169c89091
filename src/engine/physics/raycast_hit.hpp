#pragma once
// What a ray or line query found.

#include "engine/math.hpp"

namespace fm {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit length, facing the ray's origin
    float distance = 0.0f;
};

}  // namespace fm
