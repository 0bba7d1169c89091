#pragma once
// The bounds of a sphere or capsule at a pose, worked out here as Bullet's own shapes work them out
// (the same operations in the same order, so the same bits): every ant moves both of its colliders
// every step, and the virtual call into the library for each was a cost of its own.

#include <btBulletCollisionCommon.h>

namespace fm::detail {

inline void shape_bounds(const btCollisionShape& shape, const btTransform& pose, btVector3& lo, btVector3& hi) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btVector3 extent(r, r, r);
            lo = pose.getOrigin() - extent;
            hi = pose.getOrigin() + extent;
            return;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btScalar r = capsule.getRadius();
            btVector3 half(r, r, r);
            half[capsule.getUpAxis()] = r + capsule.getHalfHeight();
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
