/*
 * Ties each registered agent to a record and, while it stands on the mesh, to an index in the
 * Detour crowd (-1 when it waits off it). A step carries the agents' settings into the crowd,
 * updates it and writes the resulting positions back to the transforms. Between steps the record's
 * seen position tells an outside move from the crowd's own. Joining always goes through place and
 * planning through request, so a warp, a rebuild and a late admission share the same rules. Agents
 * know their record by its slot number, which changes when another agent is removed.
 */
#include "engine/navigation/detail/agent_registry.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/transform.hpp"

namespace fm::nav {

AgentRegistry::~AgentRegistry() {
    for (Record& r : records_) r.agent->registration_.registry = nullptr;
}

// The old crowd goes first, so if the new one cannot be set up, the agents simply wait without a
// mesh. Destinations are dropped with the old crowd and must be set again.
void AgentRegistry::attach_mesh(const DetourMesh& mesh, const CrowdSetup& setup) {
    detach_mesh();
    auto crowd = std::make_unique<DetourCrowd>(mesh, setup.max_agents, setup.max_agent_radius, setup.budget,
                                               setup.steering);
    if (!crowd->ok()) {
        log_->error("navigation: the crowd of " + std::to_string(setup.max_agents) + " agents could not be set up");
        return;
    }
    mesh_ = &mesh;
    crowd_ = std::move(crowd);
    setup_ = setup;
    reported_full_ = false;
    for (Record& r : records_) place(r, r.agent->transform().position());
}

void AgentRegistry::detach_mesh() {
    crowd_.reset();
    mesh_ = nullptr;
    room_freed_ = false;
    for (Record& r : records_) {
        r.crowd = -1;
        r.has_destination = false;
        r.stale_steps = 0;
        r.refused = false;
    }
}

void AgentRegistry::add(NavAgent& agent) {
    agent.registration_.registry = this;
    agent.registration_.slot = records_.size();
    Record& r = records_.emplace_back();
    r.agent = &agent;
    r.seen = agent.transform().position();
    if (crowd_) place(r, r.seen);
}

// Needs a valid crowd index. The destination stays in the record, so place can plan to it again if
// the agent rejoins.
void AgentRegistry::leave_crowd(Record& r) {
    crowd_->remove(r.crowd);
    r.crowd = -1;
    room_freed_ = true;
}

void AgentRegistry::admit_refused() {
    // Cleared before the loop: if the crowd fills up again, the agents still refused wait for the
    // next departure instead of being tried every step.
    room_freed_ = false;
    for (Record& r : records_) {
        if (!r.refused) continue;
        // A failure that clears the refused flag means this agent is off the mesh, which says
        // nothing about room, so the loop goes on.
        if (!place(r, r.agent->transform().position()) && r.refused) return;  // full again
    }
}

void AgentRegistry::remove(NavAgent& agent) {
    const std::size_t slot = agent.registration_.slot;
    if (records_[slot].crowd >= 0) leave_crowd(records_[slot]);
    // The last record fills the gap, so removal moves only one: taking slot 1 out of four puts the
    // record of slot 3 there, and its agent must learn the new slot.
    if (slot + 1 != records_.size()) {
        records_[slot] = records_.back();
        records_[slot].agent->registration_.slot = slot;
    }
    records_.pop_back();
    agent.registration_.registry = nullptr;
}

CrowdAgentParams AgentRegistry::params_of(const Record& r) const {
    const NavAgent& a = *r.agent;
    return {a.radius, a.height, r.halted ? 0.0f : a.speed, a.acceleration};
}

bool AgentRegistry::place(Record& r, const Vec3& point) {
    Transform& t = r.agent->transform();
    // Noted even when placing fails, so step does not try again until the transform moves.
    r.seen = t.position();
    if (!crowd_) return false;
    const auto at = mesh_->nearest(point, setup_.placement_extents);
    if (!at) {
        r.refused = false;  // off the mesh: it waits to be moved back, not for room
        return false;
    }
    // Its own old place is given up before joining, so an agent already inside can warp even when
    // the crowd is full.
    if (r.crowd >= 0) crowd_->remove(r.crowd);
    r.halted = r.agent->is_stopped;
    r.arrived = false;
    r.sent = params_of(r);
    r.crowd = crowd_->add(*at, r.sent);
    r.refused = r.crowd < 0;
    if (r.refused) {
        // It waits off the crowd, where it stands, and joins when another agent leaves.
        if (!reported_full_) log_->error("navigation: the crowd is full; raise NavMeshWorld::max_agents");
        reported_full_ = true;
        return false;
    }
    t.set_position(at->position);
    // Read back after the snap to the mesh; otherwise the next step would take the snap for a
    // warp.
    r.seen = t.position();
    // The new crowd entry has no path, so the kept destination is planned from the new position.
    if (r.has_destination) r.has_destination = request(r, true);
    return true;
}

// Needs the agent to be in the crowd. On failure the old path is reset too, so the agent does not
// walk on towards an earlier target.
bool AgentRegistry::request(Record& r, bool replan) {
    const auto target = mesh_->nearest(r.destination, setup_.destination_extents);
    if (target && crowd_->request_move(r.crowd, *target, replan)) return true;
    crowd_->reset_move(r.crowd);
    return false;
}

void AgentRegistry::after_tiles_rebuilt() {
    if (!crowd_) return;
    for (Record& r : records_) {
        r.ground_changed = true;
        if (r.crowd < 0 || !crowd_->stands_on_valid_poly(r.crowd)) {
            // Off the mesh, or its ground was rebuilt: stand on whatever is there now.
            const bool had_path = r.crowd >= 0 && r.has_destination;
            place(r, r.agent->transform().position());
            if (had_path) r.stale_steps = 2;
            continue;
        }
        if (!r.has_destination) continue;
        // A broken path must go; one that ended short may now get further, through a new piece.
        if (!crowd_->path_intact(r.crowd) || !crowd_->path_reaches_target(r.crowd)) {
            r.stale_steps = 2;
            r.has_destination = request(r, true);
        }
    }
}

void AgentRegistry::step(float dt) {
    if (!crowd_) return;
    for (Record& r : records_) {
        const NavAgent& a = *r.agent;
        const Vec3 at = a.transform().position();
        // Moved from outside: a warp; moved off the mesh, it leaves the crowd there and waits.
        if (at != r.seen && !place(r, at) && r.crowd >= 0) leave_crowd(r);
        // Also skips an agent that place has just refused or that has left the crowd above.
        if (r.crowd < 0) continue;
        const bool halt = a.is_stopped || r.arrived;
        // Velocity is zeroed only on the change to halted; after that the zero speed from
        // params_of holds the agent, and its own speed is sent again once it may walk.
        if (halt && !r.halted) crowd_->halt(r.crowd);
        r.halted = halt;
        const CrowdAgentParams p = params_of(r);
        if (!(p == r.sent)) {
            crowd_->set_params(r.crowd, p);
            r.sent = p;
        }
    }
    // Before the update, so agents admitted now take part in this step.
    if (room_freed_) admit_refused();
    if (dt > 0.0f) crowd_->update(dt);
    for (Record& r : records_) {
        if (r.crowd < 0) continue;
        if (!crowd_->walking(r.crowd)) {  // its ground went and nothing is near
            leave_crowd(r);
            continue;
        }
        move_body(r, dt);
        const MoveState s = crowd_->move_state(r.crowd);
        // The count waits while a path is pending: set to 2, it reads as stale after the first
        // step that is not pending and ends with the second.
        if (r.stale_steps > 0 && s != MoveState::pending) --r.stale_steps;
        const float stop = r.agent->stopping_distance;
        std::optional<float> left;
        if (r.has_destination && stop > 0.0f && s == MoveState::valid) left = crowd_->distance_to_end_if_near(r.crowd);
        // Judged anew each step: with a stopping distance of 0.5, an agent 0.4 from its path's end
        // halts in the next step, and one pushed out to 0.6 walks again.
        r.arrived = left && *left <= stop;
    }
}

void AgentRegistry::move_body(Record& r, float dt) {
    const NavAgent& a = *r.agent;
    Transform& t = r.agent->transform();
    const Vec3 p = crowd_->position(r.crowd);
    if (p != r.seen) t.set_position(p);
    if (a.update_rotation) {
        const Vec3 v = crowd_->velocity(r.crowd);
        const Vec3 up = a.update_up_axis ? axis::up : t.up();
        // Takes the part of the velocity along up away, so the agent turns about up without
        // tilting. Below a speed of 0.01 the heading is too uncertain, and the rotation stays.
        const Vec3 along = v - up * glm::dot(v, up);
        if (glm::dot(along, along) > 1e-4f)
            t.set_rotation(rotate_towards(t.rotation(), look_rotation(along, up), a.angular_speed * dt));
    }
    r.seen = t.position();
}

bool AgentRegistry::on_mesh(std::size_t slot) const {
    const Record& r = records_[slot];
    return r.crowd >= 0 && crowd_->walking(r.crowd);
}

bool AgentRegistry::set_destination(std::size_t slot, const Vec3& point) {
    Record& r = records_[slot];
    r.arrived = false;
    if (r.crowd < 0) {
        // A destination given off the crowd is not remembered; the caller must ask again once the
        // agent is on the mesh.
        r.has_destination = false;
        return false;
    }
    // The same point again (a rule asking every frame) finds the same polygon and the same path:
    // nothing to plan while the path to it stands, unless tiles were rebuilt since (the point may
    // now lie nearer to a new polygon).
    if (r.has_destination && point == r.destination && !r.ground_changed && crowd_->plans_to(r.crowd)) return true;
    r.ground_changed = false;
    r.destination = point;
    r.has_destination = request(r, false);
    return r.has_destination;
}

void AgentRegistry::reset_path(std::size_t slot) {
    Record& r = records_[slot];
    if (r.crowd >= 0) crowd_->reset_move(r.crowd);
    r.has_destination = false;
    r.stale_steps = 0;
    r.arrived = false;
}

bool AgentRegistry::path_pending(std::size_t slot) const {
    const Record& r = records_[slot];
    return r.has_destination && r.crowd >= 0 && crowd_->move_state(r.crowd) == MoveState::pending;
}

NavPathStatus AgentRegistry::path_status(std::size_t slot) const {
    const Record& r = records_[slot];
    if (!r.has_destination || r.crowd < 0) return NavPathStatus::invalid;
    switch (crowd_->move_state(r.crowd)) {
    case MoveState::valid: return crowd_->path_reaches_target(r.crowd) ? NavPathStatus::complete : NavPathStatus::partial;
    // Nothing says yet that the target is out of reach: rules that give up on partial paths
    // must not give up on one still being planned.
    case MoveState::pending: return NavPathStatus::complete;
    default: return NavPathStatus::invalid;
    }
}

float AgentRegistry::remaining_distance(std::size_t slot) const {
    const Record& r = records_[slot];
    // Zero also stands for no path, so it does not by itself mean arrival.
    return r.has_destination && r.crowd >= 0 ? crowd_->remaining_distance(r.crowd) : 0.0f;
}

Vec3 AgentRegistry::velocity(std::size_t slot) const {
    const Record& r = records_[slot];
    return r.crowd >= 0 ? crowd_->velocity(r.crowd) : Vec3{0.0f};
}

Vec3 AgentRegistry::steering_target(std::size_t slot) const {
    const Record& r = records_[slot];
    if (r.crowd < 0) return r.agent->transform().position();
    if (r.has_destination)
        if (auto corner = crowd_->steering_target(r.crowd)) return *corner;
    return crowd_->position(r.crowd);
}

// False when the point is too far from the mesh or the crowd is full; the transform then stays
// where it was.
bool AgentRegistry::warp(std::size_t slot, const Vec3& point) { return place(records_[slot], point); }

}  // namespace fm::nav
