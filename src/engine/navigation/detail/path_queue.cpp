#include "engine/navigation/detail/path_queue.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace fm::nav {

void PathQueue::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

PathQueue::PathQueue(const DetourMesh& mesh, int max_nodes, int max_path)
    : mesh_(&mesh), query_(dtAllocNavMeshQuery()), max_path_(max_path) {
    ok_ = query_ && dtStatusSucceed(query_->init(mesh.navmesh(), max_nodes));
}

PathQueue::~PathQueue() = default;

void PathQueue::push(const PathRequest& request) { waiting_.push_back(request); }

void PathQueue::drop(int agent) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->agent != agent) {
            ++it;
            continue;
        }
        // The search under way belongs to the front request; a new init abandons it.
        if (it == waiting_.begin()) searching_ = false;
        it = waiting_.erase(it);
    }
}

std::vector<PathResult> PathQueue::update(int iterations) {
    std::vector<PathResult> finished;
    while (!waiting_.empty() && iterations > 0) {
        const PathRequest& r = waiting_.front();
        dtStatus status = DT_FAILURE;  // set by the search's step before it is read; -O1 cannot tell
        if (!searching_) {
            status = query_->initSlicedFindPath(r.from.poly, r.to.poly, &r.from.position.x, &r.to.position.x,
                                                &mesh_->filter());
            searching_ = !dtStatusFailed(status);
            --iterations;  // an init costs about one step; failed ones must not spin for free
        }
        if (searching_) {
            int done = 0;
            status = query_->updateSlicedFindPath(iterations, &done);
            iterations -= std::max(done, 1);
            if (dtStatusInProgress(status)) break;  // out of iterations for this frame
        }
        PathResult result;
        result.request = r;
        if (searching_ && !dtStatusFailed(status)) {
            result.polys.resize(static_cast<std::size_t>(max_path_));
            int count = 0;
            status = query_->finalizeSlicedFindPath(result.polys.data(), &count, max_path_);
            result.polys.resize(dtStatusFailed(status) ? 0 : static_cast<std::size_t>(count));
            result.found = !result.polys.empty();
        }
        searching_ = false;
        waiting_.pop_front();
        finished.push_back(std::move(result));
    }
    return finished;
}

}  // namespace fm::nav
