#pragma once
// DetourCrowd in the engine's types: agents addressed by their crowd index, moved along path
// corridors whose long paths come from the crowd's path queue. Main thread only.

#include <memory>
#include <optional>

#include "engine/math.hpp"
#include "engine/navigation/detail/detour_mesh.hpp"

class dtCrowd;

namespace fm::nav {

struct CrowdAgentParams {
    float radius = 0.6f;
    float height = 1.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool operator==(const CrowdAgentParams&) const = default;
};

enum class MoveState { none, pending, valid, failed };

class DetourCrowd {
public:
    DetourCrowd(const DetourMesh& mesh, int max_agents, float max_agent_radius);
    DetourCrowd(const DetourCrowd&) = delete;
    DetourCrowd& operator=(const DetourCrowd&) = delete;
    ~DetourCrowd();

    bool ok() const { return ok_; }
    // The index of a new agent standing at a mesh point; -1 when the crowd is full.
    int add(const MeshPoint& at, const CrowdAgentParams& params);
    void remove(int agent);
    void set_params(int agent, const CrowdAgentParams& params);
    bool request_move(int agent, const MeshPoint& target);
    void reset_move(int agent);
    // Drops the agent's speed to nothing at once, path kept.
    void halt(int agent);
    void update(float dt);

    Vec3 position(int agent) const;
    Vec3 velocity(int agent) const;
    // False once the agent has lost the mesh under it (its ground was rebuilt away).
    bool walking(int agent) const;
    std::optional<Vec3> steering_target(int agent) const;
    MoveState move_state(int agent) const;
    // A valid path that ends in the target's polygon, not cut short.
    bool path_reaches_target(int agent) const;
    // Along the corridor to its end (the target or the nearest reachable point).
    float remaining_distance(int agent) const;
    // Distance to the end when the end is among the next corners; nothing when it is further.
    std::optional<float> distance_to_end_if_near(int agent) const;
    // Every polygon of the path and the target's still exist (tile rebuilds break them).
    bool path_intact(int agent) const;

private:
    struct FreeCrowd {
        void operator()(dtCrowd* c) const;
    };
    const DetourMesh* mesh_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    bool ok_ = false;
};

}  // namespace fm::nav
