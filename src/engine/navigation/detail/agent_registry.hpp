#pragma once
// The enabled NavAgents of a scene and their places in the crowd. Agents stay registered while
// the mesh is rebuilt or replaced; they wait off the crowd until there is a mesh to stand on.

#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/navigation/detail/detour_crowd.hpp"
#include "engine/navigation/nav_path.hpp"

namespace fm {
class Log;
class NavAgent;
}  // namespace fm

namespace fm::nav {

struct CrowdSetup {
    int max_agents = 2048;
    float max_agent_radius = 2.0f;
    PathBudget budget;
    CrowdSteering steering;
    Vec3 placement_extents{2.0f, 3.0f, 2.0f};     // how far an agent may stand from the mesh
    Vec3 destination_extents{2.0f, 12.0f, 2.0f};  // and a destination (often given at another height)
};

class AgentRegistry {
public:
    explicit AgentRegistry(Log& log) : log_(&log) {}
    AgentRegistry(const AgentRegistry&) = delete;
    AgentRegistry& operator=(const AgentRegistry&) = delete;
    // Leaves the agents still registered unregistered.
    ~AgentRegistry();

    // A new crowd on this mesh; every waiting agent is placed on it.
    void attach_mesh(const DetourMesh& mesh, const CrowdSetup& setup);
    // The crowd goes; the agents wait for the next mesh.
    void detach_mesh();
    // Tiles changed under the crowd: agents off the mesh try again, agents whose ground went are
    // placed anew, and broken or unfinished paths are planned again (and read as stale meanwhile).
    void after_tiles_rebuilt();
    // Reads the agents' settings, steps the crowd and moves the transforms.
    void step(float dt);

    void add(NavAgent& agent);
    void remove(NavAgent& agent);
    std::size_t size() const { return records_.size(); }
    std::size_t queued_paths() const { return crowd_ ? crowd_->queued_paths() : 0; }
    std::size_t lone_agents() const { return crowd_ ? static_cast<std::size_t>(crowd_->lone_agents()) : 0; }

    bool on_mesh(std::size_t slot) const;
    bool set_destination(std::size_t slot, const Vec3& point);
    void reset_path(std::size_t slot);
    bool has_path(std::size_t slot) const { return records_[slot].has_destination; }
    Vec3 destination(std::size_t slot) const { return records_[slot].destination; }
    bool path_pending(std::size_t slot) const;
    NavPathStatus path_status(std::size_t slot) const;
    bool is_path_stale(std::size_t slot) const { return records_[slot].stale_steps > 0; }
    float remaining_distance(std::size_t slot) const;
    Vec3 velocity(std::size_t slot) const;
    Vec3 steering_target(std::size_t slot) const;
    bool warp(std::size_t slot, const Vec3& point);

private:
    struct Record {
        NavAgent* agent = nullptr;  // registered from its on_enable to its on_disable
        int crowd = -1;             // crowd index while on the mesh
        bool has_destination = false;
        Vec3 destination{0.0f};
        // Steps left to read as stale: the rest of the rebuild's step and the next frame, so
        // that the rules see it at least once even when the new path is found at once.
        int stale_steps = 0;
        bool halted = false;   // stopped or arrived: speed held at zero
        bool arrived = false;  // within the stopping distance
        Vec3 seen{0.0f};       // transform position after the last move: a change is a warp
        bool ground_changed = false;  // tiles were rebuilt since the destination was last asked for
        bool refused = false;         // the crowd was full when it tried to join
        CrowdAgentParams sent;
    };

    // Joins the crowd at the mesh point nearest to `point`; false when there is none near it.
    bool place(Record& r, const Vec3& point);
    bool request(Record& r, bool replan);
    CrowdAgentParams params_of(const Record& r) const;
    void move_body(Record& r, float dt);
    void leave_crowd(Record& r);
    // Agents the full crowd refused join while there is room.
    void admit_refused();

    Log* log_;
    const DetourMesh* mesh_ = nullptr;
    std::unique_ptr<DetourCrowd> crowd_;
    CrowdSetup setup_;
    bool reported_full_ = false;
    bool room_freed_ = false;  // an agent left the crowd since the last step
    std::vector<Record> records_;
};

}  // namespace fm::nav
