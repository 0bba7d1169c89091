#include "engine/navigation/detail/crowd_coast.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>

namespace fm::nav {
namespace {

// Overlaps are resolved in four passes, as the crowd does: with two, agents packed in a square
// (bench/navigation_bench) reached a twentieth fewer of their targets, for 2 % less time.
constexpr int collision_passes = 4;
// The share of an overlap an agent moves away per pass, as the crowd does (it moves half of it,
// its neighbour the other half).
constexpr float resolve_factor = 0.7f;

void integrate(dtCrowdAgent& a, float dt) {
    const float max_delta = a.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, a.nvel, a.vel);
    const float ds = dtVlen(dv);
    if (ds > max_delta) dtVscale(dv, dv, max_delta / ds);
    dtVadd(a.vel, a.vel, dv);
    if (dtVlen(a.vel) > 0.0001f)
        dtVmad(a.npos, a.npos, a.vel, dt);
    else
        dtVset(a.vel, 0.0f, 0.0f, 0.0f);
}

// How far overlapping neighbours push the agent, averaged over them.
void displacement(dtCrowd& crowd, int index, dtCrowdAgent& a) {
    dtVset(a.disp, 0.0f, 0.0f, 0.0f);
    float w = 0.0f;
    for (int j = 0; j < a.nneis; ++j) {
        const int other = a.neis[j].idx;
        const dtCrowdAgent* n = crowd.getAgent(other);
        if (!n || !n->active) continue;  // left since the agent's last step
        float diff[3];
        dtVsub(diff, a.npos, n->npos);
        diff[1] = 0.0f;
        const float reach = a.params.radius + n->params.radius;
        const float dist_sqr = dtVlenSqr(diff);
        if (dist_sqr > reach * reach) continue;
        const float dist = dtMathSqrtf(dist_sqr);
        float push = 0.01f;
        if (dist < 0.0001f) {
            // On top of each other: sideways to its way, each to its own side.
            if (index > other)
                dtVset(diff, -a.dvel[2], 0.0f, a.dvel[0]);
            else
                dtVset(diff, a.dvel[2], 0.0f, -a.dvel[0]);
        } else {
            push = (reach - dist) * 0.5f * resolve_factor / dist;
        }
        dtVmad(a.disp, a.disp, diff, push);
        w += 1.0f;
    }
    if (w > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / w);
}

}  // namespace

void coast(dtCrowd& crowd, dtNavMeshQuery& query, const std::vector<int>& agents, float dt) {
    for (const int i : agents) integrate(*crowd.getEditableAgent(i), dt);
    for (int pass = 0; pass < collision_passes; ++pass) {
        for (const int i : agents) displacement(crowd, i, *crowd.getEditableAgent(i));
        for (const int i : agents) {
            dtCrowdAgent& a = *crowd.getEditableAgent(i);
            dtVadd(a.npos, a.npos, a.disp);
        }
    }
    for (const int i : agents) {
        dtCrowdAgent& a = *crowd.getEditableAgent(i);
        const dtQueryFilter* filter = crowd.getFilter(a.params.queryFilterType);
        a.corridor.movePosition(a.npos, &query, filter);
        dtVcopy(a.npos, a.corridor.getPos());
        // With no path to follow, the corridor is only the polygon under the agent.
        if (a.targetState == DT_CROWDAGENT_TARGET_NONE || a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
            a.partial = false;
        }
    }
}

}  // namespace fm::nav
