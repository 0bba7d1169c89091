/*
 * Builds tiles in parallel: each worker claims the next index from a shared atomic counter and
 * writes only the result slot of that index, so the slots need no lock. Callers poll finished() or
 * block in wait(), which joins the workers before it moves the results out.
 */
#include "engine/navigation/detail/tile_build_job.hpp"

#include <algorithm>

namespace fm::nav {

TileBuildJob::TileBuildJob(NavGeometry geometry, std::vector<TileCoord> tiles, const NavBuildSettings& settings,
                           const TileGrid& grid, int threads)
    : geometry_(std::move(geometry)), tiles_(std::move(tiles)), settings_(settings), grid_(grid), results_(tiles_.size()) {
    // No more threads than tiles, but at least one: 8 threads for 3 tiles become 3, and an empty
    // list gets one that returns at once.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(1, threads)), std::max<std::size_t>(1, tiles_.size()));
    for (std::size_t i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

TileBuildJob::~TileBuildJob() {
    cancelled_ = true;
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

void TileBuildJob::work() {
    for (;;) {
        const std::size_t i = next_.fetch_add(1);
        if (i >= tiles_.size() || cancelled_) return;
        results_[i] = build_tile(settings_, grid_, tiles_[i], geometry_.tile_input(tiles_[i]));
        // The release pairs with the acquire in finished(): whoever reads the full count also sees
        // every result written before it.
        done_.fetch_add(1, std::memory_order_release);
    }
}

void TileBuildJob::join() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

std::vector<TileResult> TileBuildJob::wait() {
    join();
    return std::move(results_);
}

}  // namespace fm::nav
