#pragma once

#include <algorithm>

#include "engine/physics/collider.hpp"

namespace fm {

// A cylinder with half-sphere ends along one local axis; height is end to end.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = std::max(radius, 0.0f);
        shape_changed();
    }
    float height() const { return height_; }
    void set_height(float height) {
        height_ = std::max(height, 0.0f);
        shape_changed();
    }
    // 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void set_direction(int axis) {
        direction_ = std::clamp(axis, 0, 2);
        shape_changed();
    }

    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::capsule;
        g.radius = radius_;
        g.height = height_;
        g.axis = direction_;
        return g;
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace fm
