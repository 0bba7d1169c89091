/*
 * Asks the physics world on each fixed step which colliders on the masked layers touch the box,
 * and logs their names for comparison with the layout.
 */
#include "nest/check_overlap.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"

namespace fm {

void CheckOverlap::fixed_update(float /*dt*/) {
    const Transform& t = transform();
    for (Collider* c : PhysicsWorld::of(scene()).overlap_box(t.position(), t.local_scale() * 1.5f, t.rotation(), m_LayerMask))
        engine().log().info("Hit : " + c->object().name());
}

}  // namespace fm
