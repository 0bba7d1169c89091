#pragma once

#include "engine/physics/collider.hpp"

namespace fm {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space.
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size) {
        size_ = glm::max(size, Vec3{0.0f});
        shape_changed();
    }

    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::box;
        g.size = size_;
        return g;
    }

private:
    Vec3 size_{1.0f};
};

}  // namespace fm
