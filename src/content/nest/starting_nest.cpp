#include "content/nest/starting_nest.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "content/nest/chamber_room.hpp"
#include "content/nest/daylight.hpp"
#include "content/nest/nest_piece.hpp"
#include "content/nest/tunnel_segment.hpp"
#include "content/terrain_generator.hpp"
#include "engine/scene.hpp"

namespace fm::content {
namespace {

using namespace nest_site;

// The terrain sinks the ground over the corridor and one sample spacing beyond it.
constexpr float terrain_cell = terrain_size / static_cast<float>(terrain_resolution - 1);
static_assert(cutting_bank <= terrain_cell, "the cutting's banks must lie over the ground sunk for it");
static_assert(cutting_half_width >= tunnel_width * 0.5f + 3.0f * terrain_cell + 0.01f,
              "the cutting's walls must cover the ground its slope shades");

constexpr float floor_y = home_floor;
constexpr Vec3 up_by_dock{0.0f, dock_height, 0.0f};

// Ramp point of the entrance tunnel at z.
Vec3 ramp(float z) { return {entrance_x, entrance_floor(z), z}; }

SceneObject& build_entrance_tunnel(Scene& scene) {
    PieceMeshes m;
    TunnelSection cutting;
    cutting.roofed = false;
    cutting.wall = cutting_half_width - tunnel_width * 0.5f;
    cutting.wall_top = ground_height + cutting_lip;
    cutting.bank = cutting_bank;
    cutting.from_slant = 1.5f;
    add_tunnel_segment(m, ramp(mouth_z), ramp(portal_z), cutting);
    add_tunnel_segment(m, ramp(portal_z), ramp(home_north_z), TunnelSection{});

    // Face over the portal, from the roof up to the cutting's wall tops, closing the view into
    // the ground behind it.
    float roof_out = entrance_floor(portal_z) + tunnel_height;
    float roof_in = entrance_floor(portal_z - wall_thickness) + tunnel_height;
    float x0 = entrance_x - cutting_half_width, x1 = entrance_x + cutting_half_width;
    float z0 = portal_z - wall_thickness, z1 = portal_z;
    float top = ground_height + cutting_lip;
    m.walls.block({Vec3{x0, roof_in, z0}, Vec3{x0, roof_out, z1}, Vec3{x1, roof_out, z1}, Vec3{x1, roof_in, z0}},
                  {Vec3{x0, top, z0}, Vec3{x0, top, z1}, Vec3{x1, top, z1}, Vec3{x1, top, z0}});

    m.shade(daylight);

    float mid_z = (mouth_z + home_north_z) * 0.5f;
    SceneObject& piece = create_piece(scene, "Tunnel_Entrance", ramp(mid_z), m);
    const std::array points{ramp(12.0f), ramp(4.0f), ramp(-3.0f)};
    add_pos_points(piece, points);
    add_dock(piece, "Dock_in", ramp(mouth_z) + up_by_dock, axis::forward);
    return piece;
}

struct Passage {
    Vec3 from, to;  // floor centre line, from the parent's wall to this chamber's wall
};
struct Dock {
    Vec3 position;  // middle of the opening, on the floor
    Vec3 outward;
};

struct ChamberPiece {
    const char* name;
    ChamberRoom room;
    std::optional<Passage> passage;
    Dock dock_in;
    std::optional<Dock> open_end;
};

SceneObject& build_chamber(Scene& scene, const ChamberPiece& c) {
    PieceMeshes m;
    add_chamber_room(m, c.room);
    if (c.passage) add_tunnel_segment(m, c.passage->from, c.passage->to, TunnelSection{});
    m.shade(daylight);

    Vec3 centre = c.room.centre();
    SceneObject& piece = create_piece(scene, c.name, centre, m);
    float qx = (c.room.x1 - c.room.x0) * 0.25f, qz = (c.room.z1 - c.room.z0) * 0.25f;
    const std::array points{centre, centre + Vec3{-qx, 0, qz}, centre + Vec3{qx, 0, qz}, centre + Vec3{-qx, 0, -qz},
                            centre + Vec3{qx, 0, -qz}};
    add_pos_points(piece, points);
    add_dock(piece, "Dock_in", c.dock_in.position + up_by_dock, c.dock_in.outward);
    if (c.open_end) add_open_end(piece, c.open_end->position + up_by_dock, c.open_end->outward);
    return piece;
}

// The home chamber's north wall ends where the entrance tunnel arrives; the side chambers hang off
// its west and east walls at the same floor height, each through a passage of its own.
constexpr float home_x0 = 457.0f, home_x1 = 487.0f;
constexpr float home_z1 = home_north_z - wall_thickness, home_z0 = home_z1 - 30.0f;
constexpr float side_z = (home_z0 + home_z1) * 0.5f;
constexpr float passage_length = 8.0f;
constexpr float side_size = 24.0f;

ChamberPiece home_chamber() {
    return {"Chamber_Home",
            {home_x0, home_x1, home_z0, home_z1, floor_y, chamber_height, wall_thickness,
             {{WallSide::north, entrance_x}, {WallSide::west, side_z}, {WallSide::east, side_z}}},
            std::nullopt,
            {{entrance_x, floor_y, home_north_z}, axis::forward},
            std::nullopt};
}

// A side chamber beyond the home chamber's west (direction -1) or east (+1) wall.
ChamberPiece side_chamber(const char* name, float direction, bool open_far_end) {
    float home_face = direction < 0 ? home_x0 - wall_thickness : home_x1 + wall_thickness;
    float own_face = home_face + direction * passage_length;
    float near_x = own_face + direction * wall_thickness, far_x = near_x + direction * side_size;
    float far_face = far_x + direction * wall_thickness;
    WallSide near_side = direction < 0 ? WallSide::east : WallSide::west;
    WallSide far_side = direction < 0 ? WallSide::west : WallSide::east;
    float half = side_size * 0.5f;

    ChamberPiece c{name,
                   {std::min(near_x, far_x), std::max(near_x, far_x), side_z - half, side_z + half, floor_y,
                    chamber_height, wall_thickness, {{near_side, side_z}}},
                   Passage{{home_face, floor_y, side_z}, {own_face, floor_y, side_z}},
                   {{home_face, floor_y, side_z}, {-direction, 0.0f, 0.0f}},
                   std::nullopt};
    if (open_far_end) {
        c.room.openings.push_back({far_side, side_z});
        c.open_end = Dock{{far_face, floor_y, side_z}, {direction, 0.0f, 0.0f}};
    }
    return c;
}

}  // namespace

NestLayout build_starting_nest(Scene& scene) {
    NestLayout layout;
    layout.pieces[entrance_piece] = &build_entrance_tunnel(scene);
    layout.pieces[home_piece] = &build_chamber(scene, home_chamber());
    SceneObject& food = build_chamber(scene, side_chamber("Chamber_Food", -1.0f, true));
    layout.pieces[food_piece] = &food;
    layout.pieces[larva_piece] = &build_chamber(scene, side_chamber("Chamber_Larva", 1.0f, false));
    layout.build_starter = &food.transform().find("Dock_out_1/Build_Starter")->object();

    // The queen keeps to the back of the home chamber, away from the traffic through it.
    layout.nest = layout.pieces[home_piece]->transform().position() + Vec3{0.0f, 0.0f, -8.0f};
    layout.nest_entrance = ramp(mouth_z);
    layout.nest_entrance_forward = axis::forward;
    Vec3 food_centre = food.transform().position(), larva_centre = layout.pieces[larva_piece]->transform().position();
    layout.food_chamber = food_centre + Vec3{0.0f, 0.0f, 6.0f};
    layout.protein_chamber = food_centre + Vec3{0.0f, 0.0f, -6.0f};
    layout.larva_chamber = larva_centre + Vec3{0.0f, 0.0f, 6.0f};
    layout.pupa_chamber = larva_centre + Vec3{0.0f, 0.0f, -6.0f};
    return layout;
}

}  // namespace fm::content
