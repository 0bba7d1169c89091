#pragma once
// DetourCrowd in the engine's types: agents addressed by their crowd index, moved along path
// corridors. Paths are planned here rather than by the crowd: a short search at the request
// (most paths over the terrain's large polygons end there), the rest in a PathQueue with a budget
// of A* iterations a frame, while the agent already walks the best part found so far.
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math.hpp"
#include "engine/navigation/detail/detour_mesh.hpp"
#include "engine/navigation/detail/path_queue.hpp"

class dtCrowd;

namespace fm::nav {

struct CrowdAgentParams {
    float radius = 0.6f;
    float height = 1.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool operator==(const CrowdAgentParams&) const = default;
};

struct PathBudget {
    int quick_iterations = 64;      // at the request
    int iterations_per_frame = 2000;  // for the queue
};

// How the crowd steers when it holds many agents.
struct CrowdSteering {
    // With more agents than this, an agent that had no neighbour and no wall near it in the last
    // step follows its path without sampling velocities around obstacles; it avoids again as soon
    // as something comes near. The others look less far around them and sample fewer velocities.
    // Each agent steers every second frame (half of them each frame) and keeps its velocity in
    // between. Up to it, every agent avoids and steers every frame as a small crowd always did.
    int lone_steering_above = 512;
};

enum class MoveState { none, pending, valid, failed };

class DetourCrowd {
public:
    DetourCrowd(const DetourMesh& mesh, int max_agents, float max_agent_radius, const PathBudget& budget,
                const CrowdSteering& steering = {});
    DetourCrowd(const DetourCrowd&) = delete;
    DetourCrowd& operator=(const DetourCrowd&) = delete;
    ~DetourCrowd();

    bool ok() const { return ok_; }
    // The index of a new agent standing at a mesh point; -1 when the crowd is full.
    int add(const MeshPoint& at, const CrowdAgentParams& params);
    void remove(int agent);
    void set_params(int agent, const CrowdAgentParams& params);
    // Plans a path to the target. A target in the polygon already aimed at only moves the end of
    // the path (a followed object moving), unless `replan`. False when the agent has no polygon
    // under it.
    bool request_move(int agent, const MeshPoint& target, bool replan = false);
    void reset_move(int agent);
    // Drops the agent's speed to nothing at once, path kept.
    void halt(int agent);
    // Plans queued paths, then steps the crowd.
    void update(float dt);

    Vec3 position(int agent) const;
    Vec3 velocity(int agent) const;
    // False once the agent has lost the mesh under it (its ground was rebuilt away).
    bool walking(int agent) const;
    // The polygon under the agent still exists.
    bool stands_on_valid_poly(int agent) const;
    std::optional<Vec3> steering_target(int agent) const;
    MoveState move_state(int agent) const;
    // The agent follows (or is still planning) a path of ours: a request for the same target
    // changes nothing.
    bool plans_to(int agent) const;
    // A planned path that ends in the target's polygon.
    bool path_reaches_target(int agent) const;
    // Along the corridor to its end, plus the straight rest to the target while still planning.
    float remaining_distance(int agent) const;
    // Distance to the end when the end is among the next corners; nothing when it is further.
    std::optional<float> distance_to_end_if_near(int agent) const;
    // Every polygon of the path and the target's still exist (tile rebuilds break them).
    bool path_intact(int agent) const;
    std::size_t queued_paths() const { return queue_->size(); }
    // Agents the last step moved without sampling velocities around obstacles.
    int lone_agents() const { return lone_; }

private:
    // Where the path set last ends: a long one may lose its end as it is walked.
    enum class EndsAt : unsigned char { elsewhere, target, read_it };
    static EndsAt ends_of(bool partial, int polys);

    struct FreeCrowd {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtCrowd, FreeCrowd> make_crowd(int capacity) const;
    // Moves the agents into a crowd with twice the room; false at the most it may hold.
    bool grow();
    void deliver(const PathResult& result);

    const DetourMesh* mesh_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    std::unique_ptr<PathQueue> queue_;
    PathBudget budget_;
    CrowdSteering steering_;
    int max_agents_;
    float max_agent_radius_;
    int agents_ = 0;  // active
    // Past the highest index ever given: the crowd gives the lowest free one, so a crowd sized
    // for thousands walks only the slots a game has filled.
    int used_ = 0;
    int lone_ = 0;
    bool thinned_ = false;  // some agents may be steering alone
    int parity_ = 0;        // which half of a crowd of thousands steers this frame
    std::vector<int> coasting_;  // the other half, during a step
    std::vector<unsigned char> pending_;  // by crowd index: a full path is being searched
    // By crowd index: whether the path set last ends in the target's polygon, which holds until
    // we set another (the crowd would plan one itself only for ground rebuilt under it, which the
    // registry replans first), unless the walk makes the corridor overflow.
    std::vector<EndsAt> reaches_;
    bool ok_ = false;
};

}  // namespace fm::nav
