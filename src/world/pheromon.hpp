#pragma once
// Pheromon: a scent marker on the pheromone layer that leads ants to its target object, a fixed
// point, or along a direction, until its life time runs out.

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Pheromon : public Component {
public:
    Ref<SceneObject> targetObject;
    Vec3 pointer_static{0.0f};
    Vec3 pointer_direction{0.0f};
    float life_time = 60.0f;
    std::string info;

    Vec3 get_pointer_pos() const {
        if (!is_zero(pointer_static)) return pointer_static;
        return targetObject ? targetObject->transform().position() : Vec3{0.0f};
    }
    Vec3 getPointerDirection() const { return pointer_direction; }
    const std::string& get_order_info() const { return info; }
    void set_pheromon_color() {}

    void update(float dt) override {
        life_time -= dt;
        if (life_time <= 0.0f) scene().destroy(object());
    }
};

}  // namespace fm
