/*
 * Passes each question about a walking agent on to the crowd registry it is enrolled in, so the
 * component itself keeps little more than its tuning values and a registration. Enabling adds it
 * to the registry of the scene's navigation world, and later calls name the agent by the
 * registration's slot. Without a registry every call falls back to a neutral answer: false, zero,
 * an invalid path or the object's own position.
 */
#include "engine/navigation/nav_agent.hpp"

#include "engine/navigation/detail/agent_registry.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"

namespace fm {

void NavAgent::on_enable() { NavMeshWorld::of(scene()).agents().add(*this); }

void NavAgent::on_disable() {
    // A null registry means the agent is enrolled nowhere, so there is nothing to leave.
    if (nav::AgentRegistry* r = registration_.registry) r->remove(*this);
}

bool NavAgent::is_on_navmesh() const {
    const auto& r = registration_;
    return r.registry && r.registry->on_mesh(r.slot);
}

bool NavAgent::set_destination(const Vec3& point) {
    const auto& r = registration_;
    return r.registry && r.registry->set_destination(r.slot, point);
}

void NavAgent::reset_path() {
    if (const auto& r = registration_; r.registry) r.registry->reset_path(r.slot);
}

bool NavAgent::has_path() const {
    const auto& r = registration_;
    return r.registry && r.registry->has_path(r.slot);
}

Vec3 NavAgent::destination() const {
    const auto& r = registration_;
    // Without a path the agent's own position stands in, so a caller measuring the way left to it
    // gets 0.
    return r.registry && r.registry->has_path(r.slot) ? r.registry->destination(r.slot) : transform().position();
}

bool NavAgent::path_pending() const {
    const auto& r = registration_;
    return r.registry && r.registry->path_pending(r.slot);
}

NavPathStatus NavAgent::path_status() const {
    const auto& r = registration_;
    return r.registry ? r.registry->path_status(r.slot) : NavPathStatus::invalid;
}

bool NavAgent::is_path_stale() const {
    const auto& r = registration_;
    return r.registry && r.registry->is_path_stale(r.slot);
}

float NavAgent::remaining_distance() const {
    const auto& r = registration_;
    return r.registry ? r.registry->remaining_distance(r.slot) : 0.0f;
}

Vec3 NavAgent::velocity() const {
    const auto& r = registration_;
    return r.registry ? r.registry->velocity(r.slot) : Vec3{0.0f};
}

Vec3 NavAgent::steering_target() const {
    const auto& r = registration_;
    return r.registry ? r.registry->steering_target(r.slot) : transform().position();
}

bool NavAgent::warp(const Vec3& point) {
    const auto& r = registration_;
    return r.registry && r.registry->warp(r.slot, point);
}

}  // namespace fm
