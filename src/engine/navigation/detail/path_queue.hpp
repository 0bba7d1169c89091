#pragma once
// Full paths for the crowd's agents, searched a few A* iterations at a time, oldest request
// first. It stands in for the crowd's own queue, which is fixed at 8 requests and 100 iterations
// a frame: on a mesh of many small polygons, or with hundreds of agents asking at once, that made
// agents wait seconds for their paths. Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/navigation/detail/detour_mesh.hpp"

class dtNavMeshQuery;

namespace fm::nav {

struct PathRequest {
    int agent = -1;  // crowd index
    MeshPoint from;
    MeshPoint to;
};

struct PathResult {
    PathRequest request;
    bool found = false;         // false: the search failed (a polygon vanished meanwhile)
    std::vector<PolyRef> polys; // from the start polygon towards the target (partial when unreachable)
};

class PathQueue {
public:
    // `max_nodes` bounds one search (an unreachable target explores everything reachable).
    PathQueue(const DetourMesh& mesh, int max_nodes, int max_path);
    PathQueue(const PathQueue&) = delete;
    PathQueue& operator=(const PathQueue&) = delete;
    ~PathQueue();

    bool ok() const { return ok_; }
    void push(const PathRequest& request);
    // Forgets the agent's request (searching or waiting).
    void drop(int agent);
    // Spends at most `iterations` A* iterations; returns the searches that finished.
    std::vector<PathResult> update(int iterations);
    std::size_t size() const { return waiting_.size(); }

private:
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    const DetourMesh* mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    int max_path_;
    bool ok_ = false;
    std::deque<PathRequest> waiting_;  // the front one is being searched when `searching_`
    bool searching_ = false;
};

}  // namespace fm::nav
