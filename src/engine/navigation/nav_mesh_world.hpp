#pragma once
// The scene's navigation: the tiled mesh built from its ground (the Terrain and the NavSource
// meshes), the crowd that walks its NavAgents over it, and queries for rules that plan without
// an agent.
//
// The mesh is built on worker threads from a copy of the geometry, so the game goes on meanwhile,
// or loaded from the cache in the data folder when neither the geometry nor the settings have
// changed since it was written; agents join when it is ready. Call build() once the ground is in
// place (else the first frame does); switching a NavLink rebuilds the tiles its piece covers,
// also on the workers, and the next frames apply them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math.hpp"
#include "engine/navigation/nav_build_settings.hpp"
#include "engine/navigation/nav_path.hpp"
#include "engine/scene_system.hpp"

namespace fm {

class Scene;
class NavAgent;

namespace nav {
class AgentRegistry;
class NavGeometry;
}  // namespace nav

struct NavRaycastHit {
    bool hit = false;      // the straight walk is blocked (or starts off the mesh)
    Vec3 position{0.0f};   // where it stops: at the edge hit, else at the end
    Vec3 normal{0.0f};     // of the edge hit
    float distance = 0.0f; // along the ground, from the start
};

struct NavBuildReport {
    bool from_cache = false;
    double seconds = 0.0;  // wall time from build() until the mesh was ready
    int tiles = 0;
    int polys = 0;
};

class NavMeshWorld : public SceneSystem {
public:
    explicit NavMeshWorld(Scene& scene);
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;
    ~NavMeshWorld() override;

    // The scene's navigation, added with the default settings when first asked for.
    static NavMeshWorld& of(Scene& scene);

    // Read by build(); tile rebuilds keep the settings of the build.
    NavBuildSettings settings;
    int build_threads = 2;
    // Keep the built mesh in the data folder, one file per scene: "navmesh-<scene name>.cache"
    // ("navmesh.cache" for a scene with no name), so that game scenes do not evict each other.
    bool use_cache = true;
    // Read when the mesh becomes ready.
    int max_agents = 2048;
    // A* iterations: at set_destination (paths over the terrain's large polygons finish
    // there), then each frame for the rest, oldest request first. Measured in
    // bench/navigation_bench.cpp.
    int quick_path_iterations = 64;
    int path_iterations_per_frame = 2000;
    // Read when the mesh becomes ready. With more agents than this, agents with nothing near them
    // walk their paths without steering around obstacles (they avoid again once something comes
    // near) and the others steer with a shorter look around and fewer samples; up to it, all of
    // them avoid as in a small crowd.
    int lone_steering_above = 512;

    // Forgets the mesh and builds it anew from the scene's ground as it is now.
    void build();
    bool is_ready() const;
    // A build or tile rebuilds are under way.
    bool is_busy() const;
    // Blocks until the build and every tile rebuild asked for are done and applied.
    void wait_until_ready();
    // Blocks until the workers have built what they were given, without applying it: the next
    // frame does, as it would in the game. For code that watches what frames do meanwhile.
    void wait_for_workers();
    const NavBuildReport& last_build() const;

    // The mesh point nearest to `point` within `max_distance`.
    std::optional<Vec3> sample_position(const Vec3& point, float max_distance) const;
    // The path between the mesh points nearest to the two points; partial when `to` is out of
    // reach, invalid when either is off the mesh.
    NavPath calculate_path(const Vec3& from, const Vec3& to) const;
    // Walks straight from `from` towards `to` over the mesh.
    NavRaycastHit raycast(const Vec3& from, const Vec3& to) const;

    // The ground changed inside the box: its tiles are rebuilt from the next frame on.
    void invalidate(const Vec3& min, const Vec3& max);

    std::size_t agent_count() const;
    // Paths still being planned beyond the first stretch.
    std::size_t queued_paths() const;
    // Agents that walked their paths without steering around obstacles in the last frame.
    std::size_t lone_agents() const;

    void frame_step(float dt) override;
    void scene_loaded() override;

private:
    friend class NavAgent;
    struct State;

    nav::AgentRegistry& agents();
    void finish_build();
    void start_rebuild();
    void finish_rebuild();
    bool load_cache(std::uint64_t key);
    void report_skipped(const nav::NavGeometry& geometry) const;
    void install_mesh();

    std::unique_ptr<State> s_;
};

}  // namespace fm
