#pragma once
// A straight stretch of tunnel: floor slab, two side walls and a ceiling, between two points on
// the middle of its floor. The ends are left open so that stretches and rooms join.

#include <optional>

#include "content/nest/nest_site.hpp"
#include "content/nest/piece_meshes.hpp"

namespace fm::content {

struct TunnelSection {
    float width = nest_site::tunnel_width;
    float height = nest_site::tunnel_height;
    float wall = nest_site::wall_thickness;
    bool roofed = true;
    // When set, the walls rise to this world height instead of `height` above the floor: the
    // sides of an open cutting that hold back the ground.
    std::optional<float> wall_top;
    // With wall_top: how far out from the floor's edge the walls' tops slope down to a low kerb
    // by the floor, earth banks instead of sheer walls.
    float bank = 0.0f;
    // How far out from `from` the foot of the floor slab's end face lies (the walls' a third of
    // it): where an open cutting meets the ground, its ends slope into it instead of standing as
    // unlit steps.
    float from_slant = 0.0f;
};

// `from` and `to` are world points on the floor's centre line; they may differ in height (a
// ramp) but not only in height.
void add_tunnel_segment(PieceMeshes& meshes, const Vec3& from, const Vec3& to, const TunnelSection& section);

}  // namespace fm::content
