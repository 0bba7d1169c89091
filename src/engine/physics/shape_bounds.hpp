#pragma once
// The bounds of a sphere or capsule at a pose, worked out here as Bullet's own shapes work them out
// (the same operations in the same order, so the same bits): every ant moves both of its colliders
// every step, and the virtual call into the library for each was a cost of its own. The sizes they
// need are read from the shape once, when it is built, so that placing a collider need not reach
// the shape at all.

#include <btBulletCollisionCommon.h>

namespace fm::detail {

struct ShapeExtent {
    int type = INVALID_SHAPE_PROXYTYPE;  // Bullet's; any but a sphere or capsule answers for itself
    btScalar radius = 0;
    btScalar half_height = 0;  // of a capsule's cylinder
    int axis = 1;              // of a capsule
};

inline ShapeExtent extent_of(const btCollisionShape& shape) {
    ShapeExtent e;
    e.type = shape.getShapeType();
    if (e.type == SPHERE_SHAPE_PROXYTYPE) {
        e.radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (e.type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        e.radius = capsule.getRadius();
        e.half_height = capsule.getHalfHeight();
        e.axis = capsule.getUpAxis();
    }
    return e;
}

inline void shape_bounds(const ShapeExtent& e, const btCollisionShape& shape, const btTransform& pose, btVector3& lo,
                         btVector3& hi) {
    switch (e.type) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btVector3 extent(e.radius, e.radius, e.radius);
            lo = pose.getOrigin() - extent;
            hi = pose.getOrigin() + extent;
            return;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            btVector3 half(e.radius, e.radius, e.radius);
            half[e.axis] = e.radius + e.half_height;
            const btMatrix3x3 abs_basis = pose.getBasis().absolute();
            const btVector3 extent = half.dot3(abs_basis[0], abs_basis[1], abs_basis[2]);
            lo = pose.getOrigin() - extent;
            hi = pose.getOrigin() + extent;
            return;
        }
        default: shape.getAabb(pose, lo, hi);
    }
}

}  // namespace fm::detail
