#pragma once
// Builds a list of tiles on worker threads from a geometry copy, while the game goes on. The
// workers share nothing with the scene; the main thread collects the results.

#include <atomic>
#include <thread>
#include <vector>

#include "engine/navigation/detail/nav_geometry.hpp"
#include "engine/navigation/detail/tile_builder.hpp"

namespace fm::nav {

class TileBuildJob {
public:
    TileBuildJob(NavGeometry geometry, std::vector<TileCoord> tiles, const NavBuildSettings& settings,
                 const TileGrid& grid, int threads);
    TileBuildJob(const TileBuildJob&) = delete;
    TileBuildJob& operator=(const TileBuildJob&) = delete;
    // Stops the workers after their current tiles.
    ~TileBuildJob();

    bool finished() const { return done_.load(std::memory_order_acquire) == tiles_.size(); }
    // Blocks until every tile is built; results in the order of the tiles given.
    std::vector<TileResult> wait();
    // Blocks until every tile is built, leaving the results for wait().
    void join();

private:
    void work();

    const NavGeometry geometry_;
    const std::vector<TileCoord> tiles_;
    const NavBuildSettings settings_;
    const TileGrid grid_;
    std::vector<TileResult> results_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> cancelled_{false};
    std::vector<std::thread> threads_;
};

}  // namespace fm::nav
