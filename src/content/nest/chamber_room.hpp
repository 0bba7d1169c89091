#pragma once
// A rectangular chamber: floor slab, four walls with openings where tunnels join, and a ceiling.

#include <vector>

#include "content/nest/nest_site.hpp"
#include "content/nest/piece_meshes.hpp"

namespace fm::content {

enum class WallSide { north, east, south, west };  // +z, +x, -z, -x

struct WallOpening {
    WallSide side;
    float centre;  // world x on the north and south walls, world z on the east and west walls
    float width = nest_site::tunnel_width;
    float height = nest_site::tunnel_height;
};

struct ChamberRoom {
    // Interior on the floor; the walls stand outside it.
    float x0, x1, z0, z1;
    float floor_y;
    float height = nest_site::chamber_height;
    float wall = nest_site::wall_thickness;
    std::vector<WallOpening> openings;

    Vec3 centre() const { return {(x0 + x1) * 0.5f, floor_y, (z0 + z1) * 0.5f}; }
};

void add_chamber_room(PieceMeshes& meshes, const ChamberRoom& room);

}  // namespace fm::content
