#pragma once
// A walker on the navigation mesh, moved by the scene's crowd (NavMeshWorld): it plans a path to
// its destination, steers along it around other agents and moves its object's transform each
// frame, along the mesh surface.
//
// Enabled, it joins the crowd at the mesh point nearest to its transform (at once when the mesh is
// ready, else when it becomes ready); disabled, it leaves the crowd, forgets its path and costs
// nothing per frame. Toggling is cheap. Moving the transform from outside warps the agent there;
// moved where there is no mesh, it is off the mesh until moved back near it. A copy
// (instantiate) gets its own place in the crowd.

#include <cstddef>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/navigation/nav_path.hpp"

namespace fm {

namespace nav {
class AgentRegistry;
}

class NavAgent : public Component {
public:
    float speed = 3.5f;             // most units a second
    float acceleration = 8.0f;      // units a second, each second
    float angular_speed = 120.0f;   // degrees a second the body turns, with update_rotation
    float stopping_distance = 0.0f; // stands still once this close to the end of its path
    float radius = 0.6f;            // for steering around other agents
    float height = 1.0f;            // for steering around other agents
    // A stopped agent keeps its path and its place but does not walk on.
    bool is_stopped = false;
    // Turn the body to face where it walks; off: only the position moves.
    bool update_rotation = true;
    // Keep the body's up axis on the mesh's up while turning; off: turn about the body's own up
    // axis and leave its tilt (set by the rules, say, to the slope) alone.
    bool update_up_axis = true;

    void on_enable() override;
    void on_disable() override;

    bool is_on_navmesh() const;
    // Plans a path to the mesh point nearest to `point`; false (and no path) when there is none
    // near it or the agent is not on the mesh. Asking again for a point in the same polygon (a
    // followed object moving, or the same point every frame) only moves the end of the path.
    bool set_destination(const Vec3& point);
    // Forgets the destination; the agent slows to a stop.
    void reset_path();
    bool has_path() const;
    Vec3 destination() const;
    // The full path is still being planned (the agent already walks the first stretch).
    bool path_pending() const;
    // Complete while pending: nothing says yet that the destination is out of reach.
    NavPathStatus path_status() const;
    // The mesh under the path was rebuilt and the path replanned: true until the new path is
    // there, and for the frame after.
    bool is_path_stale() const;
    // Along the path to its end (while pending: to the end of the stretch found, then straight
    // on); 0 without a path.
    float remaining_distance() const;
    Vec3 velocity() const;
    // The next corner of the path (the agent's own position without one).
    Vec3 steering_target() const;
    // Moves the agent to the mesh point nearest to `point`, keeping its destination; false when
    // there is no mesh near it.
    bool warp(const Vec3& point);

private:
    friend class nav::AgentRegistry;

    // Where the agent is registered; a copy starts unregistered.
    struct Registration {
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
        nav::AgentRegistry* registry = nullptr;
        std::size_t slot = 0;
    };
    Registration registration_;
};

}  // namespace fm
