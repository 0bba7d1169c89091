#pragma once
// Joins a nest piece to the navigation mesh. While the link is enabled, the NavSource meshes of its
// object and its children are part of the mesh; enabling or disabling it (destroying the piece
// disables it) rebuilds the tiles the piece covers, from the next frame on, so a new piece joins
// the paths and a removed one leaves them. A piece moved is reconnected at its new place by
// switching its link off and on.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

class NavLink : public Component {
public:
    NavLink() = default;
    // A copy covers nothing until it is enabled where it stands.
    NavLink(const NavLink& other) : Component(other) {}

    void on_enable() override;
    void on_disable() override;

private:
    // Where the piece's meshes were when the link was last enabled: a piece moved since still
    // clears its old place.
    bool covers_ = false;
    Vec3 covered_min_{0.0f};
    Vec3 covered_max_{0.0f};
};

}  // namespace fm
