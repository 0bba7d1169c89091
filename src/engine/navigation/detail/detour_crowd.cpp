#include "engine/navigation/detail/detour_crowd.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/navigation/detail/crowd_coast.hpp"

namespace fm::nav {
namespace {

// The crowd's corridors hold 256 polygons and refuse a path that fills them.
constexpr int max_corridor = 255;
// One queued search may visit this many polygons: the whole terrain and a large nest.
constexpr int queue_nodes = 8192;
// The crowd keeps the end of a corridor while it walks and shortens it; only a corridor the walk
// grows to its capacity loses its end, so a path longer than this is checked by reading its end.
constexpr int long_corridor = max_corridor / 2;
// The crowd starts with room for this many agents and doubles its room, up to the most it may
// hold, when it is full: room for 12,288 agents takes about 20 MB, which a new game's few dozen
// ants never need (its peak memory is a third lower without it).
constexpr int first_capacity = 1024;
// Obstacle avoidance settings: 0 for a small crowd, 1 for a crowd of thousands.
constexpr unsigned char small_crowd_avoidance = 0;
constexpr unsigned char big_crowd_avoidance = 1;

// How far neighbours and walls steer an agent, in its radii. In a crowd of thousands an agent
// looks only at what is within four radii: fewer grid cells to search, fewer neighbours and
// wall segments to weigh each velocity sample against.
float query_range(float radius, bool big_crowd) { return radius * (big_crowd ? 4.0f : 6.0f); }

void steer_as(bool big_crowd, dtCrowdAgentParams& p) {
    p.collisionQueryRange = query_range(p.radius, big_crowd);
    p.obstacleAvoidanceType = big_crowd ? big_crowd_avoidance : small_crowd_avoidance;
}

dtCrowdAgentParams to_detour(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Neighbours and walls within six radii (a few body lengths) steer an agent: it avoids them,
    // and separation pushes it away from neighbours, hardest at contact and fading to nothing at
    // that range, at most about half a walking speed. The visible shortcut looks 30 radii ahead.
    d.collisionQueryRange = query_range(p.radius, false);
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = small_crowd_avoidance;
    d.queryFilterType = 0;
    return d;
}

Vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

// The point where a path ends: the target, or the nearest point of the last polygon when the
// path stops short of it.
void end_of(const DetourMesh& mesh, const dtPolyRef* path, int n, dtPolyRef target_poly, const float* target,
            const float* fallback, float* end) {
    if (path[n - 1] == target_poly) {
        dtVcopy(end, target);
        return;
    }
    if (dtStatusFailed(mesh.query()->closestPointOnPoly(path[n - 1], target, end, nullptr))) dtVcopy(end, fallback);
}

// An agent's walk, as far as the next step needs it, into its place in another crowd: the wall
// segments near it are gathered again there, and a path the crowd itself was replanning is
// asked for again.
void carry(const dtCrowdAgent& from, dtCrowdAgent& to) {
    to.state = from.state;
    to.partial = from.partial;
    to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
    if (from.corridor.getPathCount() > 0)
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    to.boundary.reset();
    to.topologyOptTime = from.topologyOptTime;
    std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
    to.nneis = from.nneis;
    to.desiredSpeed = from.desiredSpeed;
    dtVcopy(to.npos, from.npos);
    dtVcopy(to.disp, from.disp);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    dtVcopy(to.vel, from.vel);
    std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
    std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
    std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
    to.ncorners = from.ncorners;
    to.targetState = from.targetState;
    if (to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        to.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetPathqRef = DT_PATHQ_INVALID;
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
}

}  // namespace

void DetourCrowd::FreeCrowd::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

DetourCrowd::EndsAt DetourCrowd::ends_of(bool partial, int polys) {
    if (partial) return EndsAt::elsewhere;
    return polys > long_corridor ? EndsAt::read_it : EndsAt::target;
}

DetourCrowd::DetourCrowd(const DetourMesh& mesh, int max_agents, float max_agent_radius, const PathBudget& budget,
                         const CrowdSteering& steering)
    : mesh_(&mesh),
      budget_(budget),
      steering_(steering),
      max_agents_(std::max(max_agents, 0)),
      max_agent_radius_(max_agent_radius),
      pending_(static_cast<std::size_t>(max_agents_)),
      reaches_(pending_.size()) {
    queue_ = std::make_unique<PathQueue>(mesh, queue_nodes, max_corridor);
    crowd_ = make_crowd(std::min(max_agents_, first_capacity));
    ok_ = crowd_ && queue_->ok();
}

DetourCrowd::~DetourCrowd() = default;

std::unique_ptr<dtCrowd, DetourCrowd::FreeCrowd> DetourCrowd::make_crowd(int capacity) const {
    std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, max_agent_radius_, mesh_->navmesh())) return nullptr;
    // Fewer velocity samples than the library's default (7 x 2 x 5): ants in a file rarely need
    // the finest avoidance, and with hundreds of agents the default costs up to twice as much.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(small_crowd_avoidance);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(small_crowd_avoidance, &p);
    // A crowd of thousands samples one ring: about half the samples, still enough for ants to
    // pass each other in a file.
    p.adaptiveRings = 1;
    crowd->setObstacleAvoidanceParams(big_crowd_avoidance, &p);
    return crowd;
}

bool DetourCrowd::grow() {
    const int capacity = crowd_->getAgentCount();
    if (capacity >= max_agents_) return false;
    auto next = make_crowd(std::min(max_agents_, capacity * 2));
    if (!next) return false;
    // Every agent keeps its index (the registry and the path queue know it by that): free slots
    // are filled for the moment and emptied once all are in.
    std::vector<int> holes;
    for (int i = 0; i < used_; ++i) {
        const dtCrowdAgent* from = crowd_->getAgent(i);
        const int at = next->addAgent(from->npos, &from->params);
        if (at != i) return false;
        if (from->active)
            carry(*from, *next->getEditableAgent(at));
        else
            holes.push_back(at);
    }
    for (const int i : holes) next->removeAgent(i);
    crowd_ = std::move(next);
    return true;
}

int DetourCrowd::add(const MeshPoint& at, const CrowdAgentParams& params) {
    dtCrowdAgentParams p = to_detour(params);
    steer_as(thinned_, p);
    int agent = crowd_->addAgent(&at.position.x, &p);
    if (agent < 0 && grow()) agent = crowd_->addAgent(&at.position.x, &p);
    if (agent < 0) return agent;
    pending_[static_cast<std::size_t>(agent)] = 0;
    reaches_[static_cast<std::size_t>(agent)] = EndsAt::elsewhere;
    ++agents_;
    used_ = std::max(used_, agent + 1);
    return agent;
}

void DetourCrowd::remove(int agent) {
    if (pending_[static_cast<std::size_t>(agent)]) queue_->drop(agent);
    pending_[static_cast<std::size_t>(agent)] = 0;
    if (crowd_->getAgent(agent)->active) --agents_;
    crowd_->removeAgent(agent);
}

void DetourCrowd::set_params(int agent, const CrowdAgentParams& params) {
    dtCrowdAgentParams p = to_detour(params);
    steer_as(thinned_, p);
    crowd_->updateAgentParameters(agent, &p);
}

bool DetourCrowd::request_move(int agent, const MeshPoint& target, bool replan) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const dtPolyRef start = ag->corridor.getFirstPoly();
    if (!mesh_->is_valid(start) || !mesh_->is_valid(target.poly)) return false;
    const auto slot = static_cast<std::size_t>(agent);

    if (!replan && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->targetRef == target.poly) {
        // Same polygon, so the same way there: move the end, which a convex polygon allows in a
        // straight line. An unreachable target stays unreachable wherever it moves inside.
        if (!pending_[slot] && ag->corridor.getLastPoly() == target.poly)
            ag->corridor.moveTargetPosition(&target.position.x, mesh_->query(), &mesh_->filter());
        dtVcopy(ag->targetPos, &target.position.x);
        return true;
    }

    if (pending_[slot]) queue_->drop(agent);
    pending_[slot] = 0;
    dtNavMeshQuery* q = mesh_->query();
    dtPolyRef path[max_corridor];
    int n = 0;
    q->initSlicedFindPath(start, target.poly, ag->npos, &target.position.x, &mesh_->filter());
    const bool unfinished = dtStatusInProgress(q->updateSlicedFindPath(budget_.quick_iterations, nullptr));
    // Unfinished, this is the way to the polygon nearest to the target found so far.
    if (dtStatusFailed(q->finalizeSlicedFindPath(path, &n, max_corridor)) || n == 0) {
        path[0] = start;
        n = 1;
    }
    float end[3];
    end_of(*mesh_, path, n, target.poly, &target.position.x, ag->npos, end);
    ag->corridor.setCorridor(end, path, n);
    ag->boundary.reset();
    ag->partial = path[n - 1] != target.poly;
    reaches_[slot] = ends_of(ag->partial, n);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = target.poly;
    dtVcopy(ag->targetPos, &target.position.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    if (unfinished) {
        pending_[slot] = 1;
        queue_->push({agent, {vec(end), path[n - 1]}, target});
    }
    return true;
}

void DetourCrowd::deliver(const PathResult& result) {
    const int agent = result.request.agent;
    const auto slot = static_cast<std::size_t>(agent);
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    if (!ag || !ag->active || !pending_[slot]) return;
    pending_[slot] = 0;
    const dtPolyRef* path = ag->corridor.getPath();
    const int npath = ag->corridor.getPathCount();
    // The search went on from the end of the stretch walked meanwhile; anything else means the
    // corridor changed under it.
    if (!result.found || npath == 0 || path[npath - 1] != result.polys.front()) {
        request_move(agent, {vec(ag->targetPos), ag->targetRef}, true);
        return;
    }
    dtPolyRef merged[max_corridor];
    int n = 0;
    for (int i = 0; i + 1 < npath && n < max_corridor; ++i) merged[n++] = path[i];
    for (std::size_t i = 0; i < result.polys.size() && n < max_corridor; ++i) merged[n++] = result.polys[i];
    // Where the search's first steps go back over the walked stretch, cut the loop out.
    for (int j = 1; j + 1 < n; ++j) {
        if (merged[j - 1] != merged[j + 1]) continue;
        for (int k = j + 1; k < n; ++k) merged[k - 2] = merged[k];
        n -= 2;
        j = std::max(0, j - 2);
    }
    float end[3];
    end_of(*mesh_, merged, n, ag->targetRef, ag->targetPos, ag->npos, end);
    ag->corridor.setCorridor(end, merged, n);
    ag->boundary.reset();
    ag->partial = merged[n - 1] != ag->targetRef;
    reaches_[slot] = ends_of(ag->partial, n);
}

void DetourCrowd::reset_move(int agent) {
    if (pending_[static_cast<std::size_t>(agent)]) queue_->drop(agent);
    pending_[static_cast<std::size_t>(agent)] = 0;
    reaches_[static_cast<std::size_t>(agent)] = EndsAt::elsewhere;
    crowd_->resetMoveTarget(agent);
}

void DetourCrowd::halt(int agent) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    a->desiredSpeed = 0.0f;
}

void DetourCrowd::update(float dt) {
    for (const PathResult& r : queue_->update(budget_.iterations_per_frame)) deliver(r);
    // Sampling velocities is a large part of a crowd step's cost, and it buys nothing for an
    // agent walking alone. A crowd that shrank back has every agent avoid again.
    const bool thin_out = agents_ > steering_.lone_steering_above;
    const bool switched = thinned_ != thin_out;
    thinned_ = thin_out;
    lone_ = 0;
    for (int i = 0; i < used_; ++i) {
        dtCrowdAgent* a = crowd_->getEditableAgent(i);
        if (!a->active) continue;
        // Our paths are final until the mesh changes (the world replans then): keep the crowd
        // from searching again, every second, for every agent whose target is out of reach.
        a->targetReplanTime = 0.0f;
        if (switched) steer_as(thin_out, a->params);
        if (thin_out && a->nneis == 0 && a->boundary.getSegmentCount() == 0) {
            a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
            ++lone_;
        } else if (thin_out || switched) {
            a->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        // In a crowd of thousands, half of the agents steer each frame, by turns: the crowd step
        // passes over an agent whose state is not walking (it still stands in the others' way),
        // and the agent coasts on its last velocity meanwhile.
        if (thin_out && a->state == DT_CROWDAGENT_STATE_WALKING && ((i + parity_) & 1)) {
            a->state = DT_CROWDAGENT_STATE_OFFMESH;
            coasting_.push_back(i);
        }
    }
    parity_ ^= 1;
    crowd_->update(dt, nullptr);
    for (const int i : coasting_) crowd_->getEditableAgent(i)->state = DT_CROWDAGENT_STATE_WALKING;
    coast(*crowd_, *mesh_->query(), coasting_, dt);
    coasting_.clear();
}

Vec3 DetourCrowd::position(int agent) const { return vec(crowd_->getAgent(agent)->npos); }
Vec3 DetourCrowd::velocity(int agent) const { return vec(crowd_->getAgent(agent)->vel); }

bool DetourCrowd::walking(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a->active && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool DetourCrowd::stands_on_valid_poly(int agent) const {
    return mesh_->is_valid(crowd_->getAgent(agent)->corridor.getFirstPoly());
}

std::optional<Vec3> DetourCrowd::steering_target(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    if (a->ncorners == 0) return std::nullopt;
    return vec(a->cornerVerts);
}

MoveState DetourCrowd::move_state(int agent) const {
    if (pending_[static_cast<std::size_t>(agent)]) return MoveState::pending;
    switch (crowd_->getAgent(agent)->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: return MoveState::valid;
    case DT_CROWDAGENT_TARGET_FAILED: return MoveState::failed;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return MoveState::pending;  // the crowd replans a broken path
    default: return MoveState::none;
    }
}

bool DetourCrowd::plans_to(int agent) const {
    return crowd_->getAgent(agent)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool DetourCrowd::path_reaches_target(int agent) const {
    const auto slot = static_cast<std::size_t>(agent);
    if (pending_[slot] || reaches_[slot] == EndsAt::elsewhere) return false;
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    return reaches_[slot] == EndsAt::target ||
           (a->corridor.getPathCount() > 0 && a->corridor.getLastPoly() == a->targetRef);
}

float DetourCrowd::remaining_distance(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    const int n = a->corridor.getPathCount();
    if (n == 0) return 0.0f;
    const float rest = pending_[static_cast<std::size_t>(agent)] ? dtVdist(a->corridor.getTarget(), a->targetPos) : 0.0f;
    constexpr int max_points = 256;
    float points[max_points * 3];
    int count = 0;
    if (dtStatusFailed(mesh_->query()->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(), n,
                                                        points, nullptr, nullptr, &count, max_points)))
        return dtVdist(a->npos, a->corridor.getTarget()) + rest;
    float sum = 0.0f;
    const float* from = a->npos;
    for (int i = 0; i < count; ++i) {
        sum += dtVdist(from, &points[i * 3]);
        from = &points[i * 3];
    }
    return sum + rest;
}

std::optional<float> DetourCrowd::distance_to_end_if_near(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    if (a->ncorners == 0) return dtVdist(a->npos, a->corridor.getTarget());
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    float sum = 0.0f;
    const float* from = a->npos;
    for (int i = 0; i < a->ncorners; ++i) {
        sum += dtVdist(from, &a->cornerVerts[i * 3]);
        from = &a->cornerVerts[i * 3];
    }
    return sum;
}

bool DetourCrowd::path_intact(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    if (a->targetRef && !mesh_->is_valid(a->targetRef)) return false;
    const dtPolyRef* path = a->corridor.getPath();
    for (int i = 0; i < a->corridor.getPathCount(); ++i)
        if (!mesh_->is_valid(path[i])) return false;
    return true;
}

}  // namespace fm::nav
