#pragma once

#include <algorithm>

#include "engine/physics/collider.hpp"

namespace fm {

// Scaled by the largest of its object's scale axes.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = std::max(radius, 0.0f);
        shape_changed();
    }

    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::sphere;
        g.radius = radius_;
        return g;
    }

private:
    float radius_ = 0.5f;
};

}  // namespace fm
