#include "engine/navigation/nav_link.hpp"

#include "engine/navigation/detail/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"

namespace fm {

void NavLink::on_enable() {
    const nav::Bounds b = nav::piece_bounds(object());
    covers_ = !b.empty;
    if (!covers_) return;
    covered_min_ = b.min;
    covered_max_ = b.max;
    NavMeshWorld::of(scene()).invalidate(covered_min_, covered_max_);
}

void NavLink::on_disable() {
    if (!covers_) return;
    covers_ = false;
    // No world, no mesh to take the piece out of (the scene is going, say).
    NavMeshWorld* world = scene().system<NavMeshWorld>();
    if (!world) return;
    world->invalidate(covered_min_, covered_max_);
    // Moved since it was enabled: its new place held it too, through the geometry read since.
    const nav::Bounds now = nav::piece_bounds(object());
    if (!now.empty && (now.min != covered_min_ || now.max != covered_max_)) world->invalidate(now.min, now.max);
}

}  // namespace fm
