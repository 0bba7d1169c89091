#include "content/nest/chamber_room.hpp"

#include <algorithm>

namespace fm::content {
namespace {

// One wall, axis-aligned, from u0 to u1 along its length (x for north and south, z for east and
// west) and from v0 to v1 across its thickness, cut by its openings, each with a lintel above.
void add_wall(MeshBuilder& walls, const ChamberRoom& r, WallSide side, float u0, float u1, float v0, float v1) {
    bool along_x = side == WallSide::north || side == WallSide::south;
    auto piece = [&](float a, float b, float y0, float y1) {
        if (b - a <= 0.0f || y1 - y0 <= 0.0f) return;
        if (along_x)
            walls.box({a, y0, v0}, {b, y1, v1});
        else
            walls.box({v0, y0, a}, {v1, y1, b});
    };
    std::vector<WallOpening> cuts;
    for (const WallOpening& o : r.openings)
        if (o.side == side) cuts.push_back(o);
    std::sort(cuts.begin(), cuts.end(), [](const WallOpening& a, const WallOpening& b) { return a.centre < b.centre; });

    float top = r.floor_y + r.height;
    float u = u0;
    for (const WallOpening& o : cuts) {
        float a = o.centre - o.width * 0.5f, b = o.centre + o.width * 0.5f;
        piece(u, a, r.floor_y, top);
        piece(a, b, r.floor_y + o.height, top);
        u = b;
    }
    piece(u, u1, r.floor_y, top);
}

}  // namespace

void add_chamber_room(PieceMeshes& meshes, const ChamberRoom& r) {
    float t = r.wall;
    meshes.floor.box({r.x0 - t, r.floor_y - nest_site::floor_thickness, r.z0 - t}, {r.x1 + t, r.floor_y, r.z1 + t});

    // North and south walls run over the corners; east and west walls fit between them.
    add_wall(meshes.walls, r, WallSide::north, r.x0 - t, r.x1 + t, r.z1, r.z1 + t);
    add_wall(meshes.walls, r, WallSide::south, r.x0 - t, r.x1 + t, r.z0 - t, r.z0);
    add_wall(meshes.walls, r, WallSide::east, r.z0, r.z1, r.x1, r.x1 + t);
    add_wall(meshes.walls, r, WallSide::west, r.z0, r.z1, r.x0 - t, r.x0);

    float y = r.floor_y + r.height;
    meshes.ceiling.quad({r.x0, y, r.z0}, {r.x1, y, r.z0}, {r.x1, y, r.z1}, {r.x0, y, r.z1});
}

}  // namespace fm::content
