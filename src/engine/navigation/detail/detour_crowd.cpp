#include "engine/navigation/detail/detour_crowd.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

namespace fm::nav {
namespace {

dtCrowdAgentParams to_detour(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Neighbours and walls within a dozen radii steer an agent; the visible shortcut looks 30 ahead.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

Vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

void DetourCrowd::FreeCrowd::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

DetourCrowd::DetourCrowd(const DetourMesh& mesh, int max_agents, float max_agent_radius)
    : mesh_(&mesh), crowd_(dtAllocCrowd()) {
    ok_ = crowd_ && crowd_->init(max_agents, max_agent_radius, mesh.navmesh());
    if (!ok_) return;
    // Fewer velocity samples than the library's default: ants in a file rarely need the finest
    // avoidance, and at 500 agents the default costs up to twice as much.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &p);
}

DetourCrowd::~DetourCrowd() = default;

int DetourCrowd::add(const MeshPoint& at, const CrowdAgentParams& params) {
    const dtCrowdAgentParams p = to_detour(params);
    return crowd_->addAgent(&at.position.x, &p);
}

void DetourCrowd::remove(int agent) { crowd_->removeAgent(agent); }

void DetourCrowd::set_params(int agent, const CrowdAgentParams& params) {
    const dtCrowdAgentParams p = to_detour(params);
    crowd_->updateAgentParameters(agent, &p);
}

bool DetourCrowd::request_move(int agent, const MeshPoint& target) {
    return crowd_->requestMoveTarget(agent, target.poly, &target.position.x);
}

void DetourCrowd::reset_move(int agent) { crowd_->resetMoveTarget(agent); }

void DetourCrowd::halt(int agent) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    a->desiredSpeed = 0.0f;
}

void DetourCrowd::update(float dt) { crowd_->update(dt, nullptr); }

Vec3 DetourCrowd::position(int agent) const { return vec(crowd_->getAgent(agent)->npos); }
Vec3 DetourCrowd::velocity(int agent) const { return vec(crowd_->getAgent(agent)->vel); }

bool DetourCrowd::walking(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a->active && a->state != DT_CROWDAGENT_STATE_INVALID;
}

std::optional<Vec3> DetourCrowd::steering_target(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    if (a->ncorners == 0) return std::nullopt;
    return vec(a->cornerVerts);
}

MoveState DetourCrowd::move_state(int agent) const {
    switch (crowd_->getAgent(agent)->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: return MoveState::valid;
    case DT_CROWDAGENT_TARGET_FAILED: return MoveState::failed;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return MoveState::pending;
    default: return MoveState::none;
    }
}

bool DetourCrowd::path_reaches_target(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a->targetState == DT_CROWDAGENT_TARGET_VALID && !a->partial && a->corridor.getPathCount() > 0 &&
           a->corridor.getLastPoly() == a->targetRef;
}

float DetourCrowd::remaining_distance(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    const int n = a->corridor.getPathCount();
    if (n == 0) return 0.0f;
    constexpr int max_points = 256;
    float points[max_points * 3];
    int count = 0;
    if (dtStatusFailed(mesh_->query()->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(), n,
                                                        points, nullptr, nullptr, &count, max_points)))
        return dtVdist(a->npos, a->corridor.getTarget());
    float sum = 0.0f;
    const float* from = a->npos;
    for (int i = 0; i < count; ++i) {
        sum += dtVdist(from, &points[i * 3]);
        from = &points[i * 3];
    }
    return sum;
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
