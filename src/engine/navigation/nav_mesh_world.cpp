/*
 * Keeps a scene's navigation mesh in step with its geometry and steps the agents that walk on it.
 * A full build gathers the geometry, takes the mesh from a cache file when one fits, and otherwise
 * hands the tiles to a background job whose results a later frame step collects. Changed boxes
 * mark tiles dirty, and these are rebuilt one batch at a time while the mesh stays in use. All
 * steps share one state object, in which a null mesh means that no query can be answered yet.
 */
#include "engine/navigation/nav_mesh_world.hpp"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/navigation/detail/agent_registry.hpp"
#include "engine/navigation/detail/detour_mesh.hpp"
#include "engine/navigation/detail/digest.hpp"
#include "engine/navigation/detail/nav_cache_file.hpp"
#include "engine/navigation/detail/nav_geometry.hpp"
#include "engine/navigation/detail/tile_build_job.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm {

using Clock = std::chrono::steady_clock;

// A full build job and a mesh never exist together: build() drops the mesh before it starts the
// job, and finish_build() drops the job before it makes the mesh. A rebuild job exists only beside
// a mesh, which is why finish_rebuild() uses the mesh without a test.
struct NavMeshWorld::State {
    explicit State(Scene& s) : scene(&s), agents(s.engine().log()) {}
    Log& log() const { return scene->engine().log(); }

    Scene* scene;
    bool build_asked = false;
    // Rebuilds use this copy rather than the public settings, so an edit made after the build
    // cannot mix tiles of two kinds in one mesh.
    NavBuildSettings built_settings;  // of the mesh (or the build under way)
    nav::TileGrid grid;
    std::unique_ptr<nav::DetourMesh> mesh;
    nav::AgentRegistry agents;
    NavBuildReport report;

    std::unique_ptr<nav::TileBuildJob> build_job;
    std::string cache_file;  // empty: no cache for this build
    std::uint64_t build_key = 0;
    Clock::time_point build_start;

    // A set, so a tile touched by several changes before the next rebuild is built once.
    std::set<nav::TileCoord> dirty;
    std::unique_ptr<nav::TileBuildJob> rebuild_job;
};

namespace {

std::string tile_name(nav::TileCoord t) { return "tile (" + std::to_string(t.x) + ", " + std::to_string(t.z) + ")"; }

// Field by field: the struct's padding is not part of the settings.
std::uint64_t cache_key(std::uint64_t geometry, const NavBuildSettings& s, Vec2 origin) {
    // The order and width of the values are part of the key: adding, dropping or reordering one
    // makes existing cache files miss. A new build setting must be added here, or a cache built
    // with its old value would still match. The origin counts too, since moving it shifts every
    // tile's square.
    nav::Digest d;
    d.add_value(geometry);
    d.add_value(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    for (float v : {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.agent_climb, s.max_slope_degrees,
                    s.max_edge_length, s.max_simplification_error, s.min_region_area, s.merge_region_area,
                    s.detail_sample_distance, s.detail_sample_max_error, origin.x, origin.y})
        d.add_value(v);
    d.add_value(static_cast<std::int32_t>(s.tile_cells));
    d.add_value(static_cast<std::uint8_t>(s.filter_ledges));
    return d.value();
}

// Data folder names allow most characters; these keep the file easy to find and to type.
std::string cache_file_of(const Scene& scene) {
    std::string name;
    // Scene "Nest 2" gives "navmesh-Nest_2.cache". The cast matters because isalnum is undefined
    // for negative char values, which bytes beyond ASCII can have.
    for (char c : scene.name()) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return name.empty() ? "navmesh.cache" : "navmesh-" + name + ".cache";
}

// Sizes Recast can build with; anything else is a content mistake, reported instead of built.
bool usable(const NavBuildSettings& s) {
    // Refuses infinity as well as NaN. The plain comparisons below refuse NaN too, since every
    // comparison with it is false.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    return positive(s.cell_size) && positive(s.cell_height) && s.tile_cells >= 8 && s.tile_cells <= 1024 &&
           std::isfinite(s.agent_radius) && s.agent_radius >= 0.0f && positive(s.agent_height) &&
           std::isfinite(s.agent_climb) && s.agent_climb >= 0.0f && s.max_slope_degrees >= 0.0f &&
           s.max_slope_degrees < 90.0f && positive(s.max_edge_length) && positive(s.max_simplification_error) &&
           s.min_region_area >= 0.0f && s.merge_region_area >= 0.0f && s.detail_sample_distance >= 0.0f &&
           s.detail_sample_max_error >= 0.0f;
}

}  // namespace

void NavMeshWorld::report_skipped(const nav::NavGeometry& geometry) const {
    if (geometry.skipped_triangles() == 0) return;
    s_->log().warning("navigation: " + std::to_string(geometry.skipped_triangles()) +
                      " NavSource triangles left out: a vertex is not a number or lies absurdly far away");
}

NavMeshWorld::NavMeshWorld(Scene& scene) : s_(std::make_unique<State>(scene)) {}

NavMeshWorld::~NavMeshWorld() {
    // The workers go first: they read nothing of the rest, but must not outlive it.
    s_->build_job.reset();
    s_->rebuild_job.reset();
}

NavMeshWorld& NavMeshWorld::of(Scene& scene) {
    // Creates the world on first use. Code that must not bring one into being, such as NavLink's
    // on_disable, asks the scene for the system itself.
    if (NavMeshWorld* w = scene.system<NavMeshWorld>()) return *w;
    return scene.add_system<NavMeshWorld>(scene);
}

void NavMeshWorld::build() {
    State& s = *s_;
    // Set before anything can fail, so that refused settings are reported once and not again every
    // frame.
    s.build_asked = true;
    s.build_job.reset();
    s.rebuild_job.reset();
    s.dirty.clear();
    // The crowd lets go while the mesh it was attached to still exists; the reset on the next line
    // destroys that mesh.
    s.agents.detach_mesh();
    s.mesh.reset();
    s.report = {};
    if (!usable(settings)) {
        s.log().error("navigation: the build settings are out of range; no mesh is built");
        return;
    }
    s.build_start = Clock::now();
    s.built_settings = settings;
    const Terrain* terrain = Terrain::find(*s.scene);
    // The grid starts at the terrain's corner position, or at the world's origin in a scene
    // without terrain.
    const Vec2 origin = terrain ? Vec2{terrain->position().x, terrain->position().z} : Vec2{0.0f};
    s.grid = nav::TileGrid(origin, settings);
    nav::NavGeometry geometry = nav::NavGeometry::gather(*s.scene, s.grid);
    report_skipped(geometry);
    s.build_key = cache_key(geometry.digest(), settings, origin);
    s.cache_file = use_cache ? cache_file_of(*s.scene) : std::string();
    // On a hit the mesh is installed within this call and no worker starts. The geometry had to be
    // gathered all the same, because its digest is part of the key.
    if (load_cache(s.build_key)) return;
    // Taken in a statement of its own, because the next one moves the geometry away and the order
    // in which arguments are evaluated is not fixed.
    std::vector<nav::TileCoord> tiles = geometry.tiles();
    s.build_job = std::make_unique<nav::TileBuildJob>(std::move(geometry), std::move(tiles), settings, s.grid, build_threads);
}

// Returns true only once the mesh is installed. Every false leaves the mesh null, so build() can
// go on to a full build; a file that is simply absent is no cause for a warning.
bool NavMeshWorld::load_cache(std::uint64_t key) {
    State& s = *s_;
    DataFolder& data = s.scene->engine().data();
    const std::string& name = s.cache_file;
    if (name.empty() || !data.exists(name)) return false;
    const std::optional<std::string> content = data.read(name, FileKind::navigation_cache);
    if (!content) {
        s.log().warning("navigation: cache \"" + name + "\" unreadable or too large; rebuilding");
        return false;
    }
    const nav::CacheRead read = nav::read_cache(*content, key, s.grid);
    if (!read.problem.empty()) {
        s.log().warning("navigation: cache \"" + name + "\" refused (" + read.problem + "); rebuilding");
        return false;
    }
    s.mesh = std::make_unique<nav::DetourMesh>(s.grid);
    for (const nav::CachedTile& t : read.tiles) {
        if (!s.mesh->ok() ||
            !s.mesh->set_tile(t.tile, reinterpret_cast<const unsigned char*>(t.data.data()), t.data.size())) {
            s.log().warning("navigation: cache \"" + name + "\" refused (Detour refused " + tile_name(t.tile) +
                            "); rebuilding");
            // Some tiles may already be in; a half-filled mesh must not count as ready.
            s.mesh.reset();
            return false;
        }
    }
    // Set ahead of install_mesh(), which words its log line by it.
    s.report.from_cache = true;
    install_mesh();
    return true;
}

void NavMeshWorld::finish_build() {
    State& s = *s_;
    // Blocks until the workers are done. frame_step() calls this only when they are,
    // wait_until_ready() at any time.
    std::vector<nav::TileResult> results = s.build_job->wait();
    s.build_job.reset();
    s.mesh = std::make_unique<nav::DetourMesh>(s.grid);
    if (!s.mesh->ok()) {
        s.log().error("navigation: Detour could not set up the mesh");
        s.mesh.reset();
        return;
    }
    bool whole = true;
    std::vector<nav::TileBlob> blobs;
    for (const nav::TileResult& r : results) {
        if (!r.error.empty()) {
            s.log().error("navigation: " + r.error);
            whole = false;
        } else if (!r.data.empty()) {
            if (s.mesh->set_tile(r.tile, r.data.data(), r.data.size())) {
                // Points into results, which therefore has to outlive the write of the cache
                // below.
                blobs.push_back({r.tile, &r.data});
            } else {
                s.log().error("navigation: Detour refused " + tile_name(r.tile) + " (more than 4,096 tiles?)");
                whole = false;
            }
        }
    }
    // A failed tile may be a passing shortage: build again next time rather than keep the hole.
    // Empty ground (a menu) builds in no time and needs no file.
    if (whole && !blobs.empty() && !s.cache_file.empty())
        s.scene->engine().data().write(s.cache_file, nav::write_cache(s.build_key, blobs));
    // Reached with failed tiles too: agents get the rest of the mesh, with holes where those tiles
    // belong.
    install_mesh();
}

void NavMeshWorld::install_mesh() {
    State& s = *s_;
    // Counts from build_start, so the time includes gathering the geometry and any wait for the
    // frame that collects the results.
    s.report.seconds = std::chrono::duration<double>(Clock::now() - s.build_start).count();
    s.report.tiles = s.mesh->tile_count();
    s.report.polys = s.mesh->poly_count();
    // The limits are read from the public fields at this point, when a mesh is installed.
    nav::CrowdSetup setup;
    setup.max_agents = max_agents;
    setup.budget = {quick_path_iterations, path_iterations_per_frame};
    setup.steering.lone_steering_above = lone_steering_above;
    s.agents.attach_mesh(*s.mesh, setup);
    char line[160];
    std::snprintf(line, sizeof line, "navigation: %d tiles, %d polygons %s in %.3f s", s.report.tiles, s.report.polys,
                  s.report.from_cache ? "loaded from the cache" : "built", s.report.seconds);
    s.log().info(line);
}

void NavMeshWorld::invalidate(const Vec3& min, const Vec3& max) {
    State& s = *s_;
    // Before the first build, and during a build, the geometry read is the one of its start.
    if (!s.mesh && !s.build_job) return;
    const Vec3 size = max - min;
    // Bounds the number of tiles one call can mark. With the default 32-unit tiles the limit is
    // 2,048 units a side. NaN and infinity are refused first, as they would make no valid tile
    // index.
    if (!std::isfinite(size.x) || !std::isfinite(size.z) || std::max(size.x, size.z) > 64.0f * s.grid.tile_size()) {
        s.log().error("navigation: a change in a box of no sensible size is ignored; build() rebuilds everything");
        return;
    }
    nav::Bounds b;
    b.add(min);
    b.add(max);
    // Grown by the border, because a tile is also built from geometry just outside its square.
    // With the defaults the border is 2.5 units: a change at x = 31 from the origin reaches 33.5
    // and so marks tile 1 as well as tile 0.
    for (nav::TileCoord t : s.grid.tiles_touching(b, true)) s.dirty.insert(t);
}

void NavMeshWorld::start_rebuild() {
    State& s = *s_;
    std::vector<nav::TileCoord> tiles(s.dirty.begin(), s.dirty.end());
    // Emptied before the job starts, so a change that arrives while it runs is kept for the next
    // batch.
    s.dirty.clear();
    // Every source reaching into the build area of any of the tiles, not only the changed box.
    nav::Bounds region;
    // One box spans all the tiles. With the defaults and an origin of 0, tiles x = 0 and x = 3
    // give -2.5 to 130.5, the ground between them included.
    for (nav::TileCoord t : tiles) {
        const Vec2 lo = s.grid.build_min(t), hi = s.grid.build_max(t);
        region.add(Vec3{lo.x, 0.0f, lo.y});
        region.add(Vec3{hi.x, 0.0f, hi.y});
    }
    nav::NavGeometry geometry = nav::NavGeometry::gather(*s.scene, s.grid, &region);
    report_skipped(geometry);
    s.rebuild_job = std::make_unique<nav::TileBuildJob>(std::move(geometry), std::move(tiles), s.built_settings, s.grid,
                                                        build_threads);
}

void NavMeshWorld::finish_rebuild() {
    State& s = *s_;
    std::vector<nav::TileResult> results = s.rebuild_job->wait();
    s.rebuild_job.reset();
    for (const nav::TileResult& r : results) {
        if (!r.error.empty()) s.log().error("navigation: " + r.error + "; the tile is left out");
        // Empty data is passed on as well, unlike in finish_build(): here an older tile may be in
        // place, and ground that is no longer walkable must not keep it.
        const bool ok = r.error.empty() ? s.mesh->set_tile(r.tile, r.data.data(), r.data.size()) : false;
        if (!ok) {
            if (r.error.empty()) s.log().error("navigation: Detour refused " + tile_name(r.tile));
            // After a failure the old tile goes too, since it describes geometry that has changed.
            s.mesh->set_tile(r.tile, nullptr, 0);
        }
    }
    // Called once after the whole batch, when all its tiles are in place.
    s.agents.after_tiles_rebuilt();
}

bool NavMeshWorld::is_ready() const { return s_->mesh != nullptr; }

bool NavMeshWorld::is_busy() const { return s_->build_job || s_->rebuild_job || !s_->dirty.empty(); }

// Only joins the threads. The jobs stay where they are, and their results go into the mesh with a
// later frame_step() or wait_until_ready().
void NavMeshWorld::wait_for_workers() {
    State& s = *s_;
    if (s.build_job) s.build_job->join();
    if (s.rebuild_job) s.rebuild_job->join();
}

void NavMeshWorld::wait_until_ready() {
    State& s = *s_;
    if (!s.build_asked) build();
    if (s.build_job) finish_build();
    // A running rebuild is finished first, then whatever was marked meanwhile goes through another
    // round. If no mesh could be made the loop is skipped, so the caller should still check
    // is_ready().
    while (s.mesh && (s.rebuild_job || !s.dirty.empty())) {
        if (!s.rebuild_job) start_rebuild();
        finish_rebuild();
    }
}

const NavBuildReport& NavMeshWorld::last_build() const { return s_->report; }

std::optional<Vec3> NavMeshWorld::sample_position(const Vec3& point, float max_distance) const {
    if (!s_->mesh) return std::nullopt;
    return s_->mesh->nearest_within(point, max_distance);
}

NavPath NavMeshWorld::calculate_path(const Vec3& from, const Vec3& to) const {
    if (!s_->mesh) return {};
    return s_->mesh->find_path(from, to, nav::CrowdSetup{}.destination_extents);
}

NavRaycastHit NavMeshWorld::raycast(const Vec3& from, const Vec3& to) const {
    NavRaycastHit hit;
    const auto walk = s_->mesh ? s_->mesh->raycast(from, to, nav::CrowdSetup{}.placement_extents) : std::nullopt;
    if (!walk) {
        // With no mesh, or no walk from the start, the ray counts as blocked where it begins, so a
        // caller does not take the way for open.
        hit.hit = true;
        hit.position = from;
        return hit;
    }
    hit.hit = walk->blocked;
    hit.position = walk->end;
    hit.normal = walk->normal;
    hit.distance = glm::distance(walk->start, walk->end);
    return hit;
}

nav::AgentRegistry& NavMeshWorld::agents() { return s_->agents; }

std::size_t NavMeshWorld::agent_count() const { return s_->agents.size(); }
std::size_t NavMeshWorld::queued_paths() const { return s_->agents.queued_paths(); }
std::size_t NavMeshWorld::lone_agents() const { return s_->agents.lone_agents(); }

// Finished work is collected before new work starts, so tiles marked during a job can go to the
// workers in the same frame that job ends. The agents step last, on the mesh as it then stands.
void NavMeshWorld::frame_step(float dt) {
    State& s = *s_;
    if (!s.build_asked) build();
    if (s.build_job && s.build_job->finished()) finish_build();
    if (s.rebuild_job && s.rebuild_job->finished()) finish_rebuild();
    if (s.mesh && !s.rebuild_job && !s.dirty.empty()) start_rebuild();
    s.agents.step(dt);
}

void NavMeshWorld::scene_loaded() {
    State& s = *s_;
    s.build_job.reset();
    s.rebuild_job.reset();
    s.dirty.clear();
    s.agents.detach_mesh();
    s.mesh.reset();
    s.report = {};
    s.build_asked = false;  // the new ground is built at the next frame, unless asked before
}

}  // namespace fm
