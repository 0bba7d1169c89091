#pragma once
// Moves crowd agents that were left out of a crowd step: each keeps the velocity it chose in its
// last step, reaches it within its acceleration, is pushed out of its neighbours (those its last
// step found) and slides along the mesh, as the crowd would have moved it. The crowd's costly
// part, finding neighbours and walls, corners and shortcuts and sampling velocities, is what an
// agent coasting for a frame goes without.

#include <vector>

class dtCrowd;
class dtNavMeshQuery;

namespace fm::nav {

void coast(dtCrowd& crowd, dtNavMeshQuery& query, const std::vector<int>& agents, float dt);

}  // namespace fm::nav
