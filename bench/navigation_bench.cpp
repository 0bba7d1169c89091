// Navigation on a terrain like the game's (513 x 513 samples over 1000 x 1000 units, rolling hills
// spreading 38 units, 99 % under 30 degrees): the cold build on two worker threads, the load from
// the cache, one tile rebuilt, how much of the walkable terrain the mesh covers, 500 agents
// walking to destinations 50 to 200 units away, and thousands of agents packed in a square.
// Run: build/bench/navigation_bench   (RelWithDebInfo)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/engine.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/terrain.hpp"

namespace fm {
namespace {

constexpr int resolution = 513;
constexpr float world_size = 1000.0f;
constexpr float spread = 38.0f;

// Plane waves from 400 units down to 15, in random directions; the long ones carry most of the
// height, so slopes stay gentle. Scaled to the spread.
std::shared_ptr<const TerrainData> rolling_hills() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    struct Wave {
        float kx, kz, phase, amplitude;
    };
    std::vector<Wave> waves;
    for (float length = 400.0f; length > 15.0f; length /= 1.6f) {
        const float angle = unit(rng) * 2.0f * std::numbers::pi_v<float>;
        const float k = 2.0f * std::numbers::pi_v<float> / length;
        waves.push_back({k * std::cos(angle), k * std::sin(angle), unit(rng) * 6.3f, std::pow(length, 0.8f)});
    }
    const float cell = world_size / static_cast<float>(resolution - 1);
    std::vector<float> h(static_cast<std::size_t>(resolution) * resolution);
    for (int iz = 0; iz < resolution; ++iz)
        for (int ix = 0; ix < resolution; ++ix) {
            const float x = static_cast<float>(ix) * cell, z = static_cast<float>(iz) * cell;
            float sum = 0.0f;
            for (const Wave& w : waves) sum += w.amplitude * std::sin(w.kx * x + w.kz * z + w.phase);
            h[static_cast<std::size_t>(iz) * resolution + static_cast<std::size_t>(ix)] = sum;
        }
    const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
    const float low = *lo, scale = spread / (*hi - *lo);
    for (float& v : h) v = (v - low) * scale;
    return std::make_shared<TerrainData>(resolution, world_size, std::move(h));
}

const std::shared_ptr<const TerrainData>& game_terrain() {
    static const auto terrain = rolling_hills();
    return terrain;
}

// A quiet engine with its own data folder and the game terrain in its scene.
struct World {
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    Terrain* terrain = nullptr;
    NavMeshWorld* nav = nullptr;

    explicit World(const char* name, bool cache) {
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = folder;
        engine = std::make_unique<Engine>(c);
        terrain = &engine->scene().create("Terrain").add<Terrain>();
        terrain->data = game_terrain();
        nav = &NavMeshWorld::of(engine->scene());
        nav->use_cache = cache;
    }
    ~World() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void build() {
        nav->build();
        nav->wait_until_ready();
    }
};

void report_build(benchmark::State& state, const NavMeshWorld& nav) {
    state.counters["tiles"] = nav.last_build().tiles;
    state.counters["polys"] = nav.last_build().polys;
}

void BM_ColdBuildTwoThreads(benchmark::State& state) {
    World w("formicary-nav-bench-cold", false);
    for (auto _ : state) w.build();
    report_build(state, *w.nav);
}
BENCHMARK(BM_ColdBuildTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CachedLoad(benchmark::State& state) {
    World w("formicary-nav-bench-cache", true);
    w.build();  // writes the cache
    for (auto _ : state) {
        w.build();
        if (!w.nav->last_build().from_cache) state.SkipWithError("the cache was not served");
    }
    report_build(state, *w.nav);
}
BENCHMARK(BM_CachedLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole round: the geometry of the tile read again, built on a worker, put into the mesh.
void BM_OneTileRebuild(benchmark::State& state) {
    World w("formicary-nav-bench-tile", false);
    w.build();
    int tile = 0;
    for (auto _ : state) {
        // A small box in the middle of a tile touches no neighbour's build area.
        const float x = 16.0f + 32.0f * static_cast<float>(5 + tile % 20), z = 16.0f + 32.0f * static_cast<float>(7 + tile / 20 % 20);
        ++tile;
        w.nav->invalidate({x - 1, 0, z - 1}, {x + 1, spread, z + 1});
        w.nav->wait_until_ready();
    }
}
BENCHMARK(BM_OneTileRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every 2 units, away from the terrain's edge (which the mesh keeps an agent's radius from): the
// share of points walkable by the slope limit that have the mesh right under them.
void BM_Coverage(benchmark::State& state) {
    World w("formicary-nav-bench-cover", false);
    w.build();
    const float max_slope = std::cos(w.nav->settings.max_slope_degrees * std::numbers::pi_v<float> / 180.0f);
    for (auto _ : state) {
        int walkable = 0, covered = 0, gentle = 0, samples = 0;
        for (float z = 2.0f; z <= world_size - 2.0f; z += 2.0f)
            for (float x = 2.0f; x <= world_size - 2.0f; x += 2.0f) {
                const Vec3 n = w.terrain->normal_at({x, 0, z});
                ++samples;
                gentle += n.y >= std::cos(30.0f * std::numbers::pi_v<float> / 180.0f);
                if (n.y < max_slope) continue;
                ++walkable;
                const Vec3 ground{x, w.terrain->sample_height({x, 0, z}), z};
                const auto p = w.nav->sample_position(ground, 1.0f);
                covered += p && std::hypot(p->x - x, p->z - z) < 0.25f;
            }
        state.counters["coverage_%"] = 100.0 * covered / std::max(walkable, 1);
        state.counters["terrain_under_30deg_%"] = 100.0 * gentle / std::max(samples, 1);
    }
    state.counters["terrain_spread"] = game_terrain()->max_height() - game_terrain()->min_height();
}
BENCHMARK(BM_Coverage)->Unit(benchmark::kMillisecond)->Iterations(1);

// 500 agents walking: each frame's cost (their new destinations included) and how soon each
// request has its full path. A request counts as served once it is no longer pending and its
// path reaches the destination; 0.5 s is 30 frames. Arguments: A* iterations at the request and
// per frame (20 and 100 are the crowd's own), and the mesh: the game's, or a fragmented one
// (cells of 1.0 with the ledge filter: 6,000 small polygons, the trap LIBRARY-NOTES describes).
void BM_Crowd500(benchmark::State& state) {
    World w("formicary-nav-bench-crowd", false);
    NavMeshWorld& nav = *w.nav;
    nav.quick_path_iterations = static_cast<int>(state.range(0));
    nav.path_iterations_per_frame = static_cast<int>(state.range(1));
    if (state.range(2)) {
        nav.settings.cell_size = 1.0f;
        nav.settings.filter_ledges = true;
    }
    w.build();
    report_build(state, nav);
    Engine& engine = *w.engine;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(20.0f, world_size - 20.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int agent_count = 500;
    struct Walker {
        NavAgent* agent;
        Vec3 target;
        std::uint64_t asked = 0;
        bool waiting = false;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < agent_count; ++i) {
        const float x = coord(rng), z = coord(rng);
        SceneObject& o = engine.scene().create("Ant");
        o.transform().set_position({x, w.terrain->sample_height({x, 0, z}), z});
        walkers.push_back({&o.add<NavAgent>(), Vec3{0.0f}});
    }
    std::uint64_t frame = 0;
    std::vector<std::uint64_t> delays;
    int partial = 0;
    auto pick = [&](Walker& wk) {
        const Vec3 at = wk.agent->transform().position();
        for (int tries = 0; tries < 20; ++tries) {
            const float angle = unit(rng) * 2.0f * std::numbers::pi_v<float>, d = 50.0f + 150.0f * unit(rng);
            const float x = at.x + d * std::cos(angle), z = at.z + d * std::sin(angle);
            if (x < 5.0f || z < 5.0f || x > world_size - 5.0f || z > world_size - 5.0f) continue;
            wk.target = {x, w.terrain->sample_height({x, 0, z}), z};
            break;
        }
        wk.waiting = wk.agent->set_destination(wk.target);
        wk.asked = frame;
    };
    double worst = 0.0, total = 0.0, first = 0.0;
    std::size_t most_queued = 0;
    std::vector<Walker*> due;
    for (auto _ : state) {
        // Arrived (or as near as it gets): a new destination, asked for inside the frame.
        due.clear();
        for (Walker& wk : walkers)
            if (frame == 0 || (!wk.waiting && (glm::distance(wk.agent->transform().position(), wk.target) < 2.0f ||
                                               wk.agent->remaining_distance() < 1.0f)))
                due.push_back(&wk);
        const auto t0 = std::chrono::steady_clock::now();
        for (Walker* wk : due) pick(*wk);
        engine.step(Time::headless_frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        if (frame == 0) first = seconds;
        most_queued = std::max(most_queued, nav.queued_paths());
        if (frame >= 60) {  // the first second holds the burst of 500 requests at once
            worst = std::max(worst, seconds);
            total += seconds;
        }
        for (Walker& wk : walkers) {
            if (!wk.waiting || wk.agent->path_pending()) continue;
            wk.waiting = false;
            if (wk.agent->path_status() == NavPathStatus::complete)
                delays.push_back(frame - wk.asked);  // 0: the path was whole within the frame of the request
            else
                ++partial;  // out of reach: no full path to wait for
        }
        ++frame;
    }
    std::size_t late = 0;
    for (const Walker& wk : walkers) late += wk.waiting && frame - wk.asked > 30;
    const double steady_frames = static_cast<double>(frame) - 60.0;
    const std::size_t served = static_cast<std::size_t>(std::count_if(delays.begin(), delays.end(), [](auto d) { return d <= 30; }));
    const std::size_t asked = delays.size() + late;
    std::sort(delays.begin(), delays.end());
    state.counters["requests"] = static_cast<double>(asked);
    state.counters["full_path_in_0.5s_%"] = asked ? 100.0 * static_cast<double>(served) / static_cast<double>(asked) : 0.0;
    state.counters["p95_delay_s"] = delays.empty() ? 0.0 : static_cast<double>(delays[delays.size() * 95 / 100]) / 60.0;
    state.counters["unreachable"] = partial;
    state.counters["steady_ms_per_frame"] = steady_frames > 0 ? 1000.0 * total / steady_frames : 0.0;
    state.counters["worst_steady_frame_ms"] = 1000.0 * worst;
    state.counters["first_frame_ms"] = 1000.0 * first;  // all 500 ask at once
    state.counters["most_queued"] = static_cast<double>(most_queued);
}
BENCHMARK(BM_Crowd500)
    ->ArgNames({"quick", "per_frame", "fragmented"})
    ->Args({64, 2000, 0})
    ->Args({20, 100, 0})
    ->Args({64, 2000, 1})
    ->Args({20, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3600);

// Thousands of agents in a 100 x 100 square (a third of its ground under their bodies, as in a
// crowded nest), each walking to a point of the square and on to another once there: the crowd
// steered as a crowd of thousands. `steady_ms_per_frame` after the first second, and
// `arrivals_per_s`, which falls when agents jam or dawdle.
void BM_CrowdOfThousands(benchmark::State& state) {
    World w("formicary-nav-bench-thousands", false);
    NavMeshWorld& nav = *w.nav;
    const int agent_count = static_cast<int>(state.range(0));
    nav.max_agents = agent_count;
    w.build();
    Engine& engine = *w.engine;
    std::mt19937 rng(5);
    constexpr float low = 450.0f, high = 550.0f;
    std::uniform_real_distribution<float> coord(low, high);
    auto point = [&] {
        const float x = coord(rng), z = coord(rng);
        return Vec3{x, w.terrain->sample_height({x, 0, z}), z};
    };
    struct Walker {
        NavAgent* agent;
        Vec3 target;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < agent_count; ++i) {
        SceneObject& o = engine.scene().create("Ant");
        o.transform().set_position(point());
        NavAgent& a = o.add<NavAgent>();
        walkers.push_back({&a, point()});
        a.set_destination(walkers.back().target);
    }
    std::int64_t frame = 0, arrivals = 0;
    double steady = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Time::headless_frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        if (++frame > 60) steady += seconds;
        for (Walker& wk : walkers) {
            if (glm::distance(wk.agent->transform().position(), wk.target) > 2.0f) continue;
            ++arrivals;
            wk.target = point();
            wk.agent->set_destination(wk.target);
        }
    }
    state.counters["nav_agents"] = static_cast<double>(nav.agent_count());
    state.counters["steady_ms_per_frame"] = frame > 60 ? 1000.0 * steady / static_cast<double>(frame - 60) : 0.0;
    state.counters["arrivals_per_s"] = static_cast<double>(arrivals) * 60.0 / static_cast<double>(frame);
}
BENCHMARK(BM_CrowdOfThousands)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1200);

}  // namespace
}  // namespace fm
