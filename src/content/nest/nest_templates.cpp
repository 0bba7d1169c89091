#include "content/nest/nest_templates.hpp"

#include <vector>

#include "colony/ant_colony.hpp"
#include "content/models/primitives.hpp"
#include "content/nest/chamber_room.hpp"
#include "content/nest/daylight.hpp"
#include "content/nest/depth_shade.hpp"
#include "content/nest/nest_piece.hpp"
#include "content/nest/tunnel_segment.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/dock.hpp"
#include "nest/settling_dirt.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {
namespace {

using namespace nest_site;

// Templates are laid out here, out of everyone's way and deep enough to take the chambers' light.
constexpr Vec3 parking{481.0f, home_floor, -400.0f};

constexpr Color earth_plug{0.55f, 0.40f, 0.26f, 1.0f};
constexpr Color loose_earth{0.50f, 0.36f, 0.22f, 1.0f};

// A wall block in the piece's frame: its centre, size, the axis digging pushes it along and the
// end of its travel, and its completion rule.
struct WallShape {
    Vec3 centre;
    Vec3 size;
    std::int32_t grub_dir;
    Vec3 end;
    bool percentage_measure;
};

struct PieceShape {
    const char* name;
    const char* caption;
    bool is_chamber;
    PieceMeshes meshes;  // laid out in the piece's frame plus `parking`
    Vec3 reference;      // the root: the point the nest grid files the piece under
    std::vector<Vec3> points;
    Vec3 open_end;
    Vec3 open_outward;
    std::vector<WallShape> walls;
};

Vec3 at(const Vec3& local) { return parking + local; }

// A wall block filling the front of a tunnel, pushed back into the piece as it is dug.
WallShape front_plug(float floor_at_block, float travel, bool percentage) {
    constexpr float z = -1.25f;
    return {{0.0f, floor_at_block + tunnel_height * 0.5f - 0.05f, z},
            {tunnel_width - 0.1f, tunnel_height - 0.1f, 2.0f},
            0,
            {0.0f, floor_at_block + tunnel_height * 0.5f, z - travel - 1.0f},
            percentage};
}

PieceShape straight_tunnel() {
    PieceShape p{"Tunnel_Straight", "Tunnel", false, {}, {0, 0, -10}, {{0, 0, -5}, {0, 0, -15}},
                {0, 0, -20}, -axis::forward, {front_plug(0.0f, 6.0f, false)}};
    add_tunnel_segment(p.meshes, at({0, 0, 0}), at({0, 0, -20}), TunnelSection{});
    return p;
}

PieceShape down_tunnel() {
    constexpr float drop = 5.0f, length = 20.0f;
    PieceShape p{"Tunnel_Down", "Tunnel down", false, {}, {0, -drop * 0.5f, -length * 0.5f},
                {{0, -drop * 0.25f, -5}, {0, -drop * 0.75f, -15}}, {0, -drop, -length}, -axis::forward,
                {front_plug(-drop * 1.25f / length, 6.0f, false)}};
    add_tunnel_segment(p.meshes, at({0, 0, 0}), at({0, -drop, -length}), TunnelSection{});
    return p;
}

// Seen walking in (towards -z), left is +x.
PieceShape turning_tunnel(bool left) {
    const float side = left ? 1.0f : -1.0f;
    constexpr float corner_z = -13.0f, leg_end = 14.0f;
    const float half = tunnel_width * 0.5f;
    PieceShape p{left ? "Tunnel_Left" : "Tunnel_Right", left ? "Tunnel left" : "Tunnel right", false, {},
                {0, 0, corner_z}, {{0, 0, -5}, {0, 0, corner_z}, {side * 9.0f, 0, corner_z}},
                {side * leg_end, 0, corner_z}, {side, 0, 0}, {front_plug(0.0f, 6.0f, false)}};
    const float north_face = corner_z + half + wall_thickness;
    add_tunnel_segment(p.meshes, at({0, 0, 0}), at({0, 0, north_face}), TunnelSection{});
    ChamberRoom corner{parking.x - half, parking.x + half, parking.z + corner_z - half, parking.z + corner_z + half,
                       parking.y, tunnel_height, wall_thickness,
                       {{WallSide::north, parking.x}, {left ? WallSide::east : WallSide::west, parking.z + corner_z}}};
    add_chamber_room(p.meshes, corner);
    const float side_face = half + wall_thickness;
    add_tunnel_segment(p.meshes, at({side * side_face, 0, corner_z}), at({side * leg_end, 0, corner_z}), TunnelSection{});
    return p;
}

// A room of width x depth behind a passage, with its open end in the middle of the far wall.
PieceShape chamber(const char* name, const char* caption, float width, float depth, std::vector<WallShape> walls) {
    constexpr float passage = 6.0f;
    const float z1 = -passage - wall_thickness, z0 = z1 - depth;
    const Vec3 centre{0, 0, (z0 + z1) * 0.5f};
    const float qx = width * 0.25f, qz = depth * 0.25f;
    PieceShape p{name, caption, true, {}, centre,
                {centre, centre + Vec3{-qx, 0, qz}, centre + Vec3{qx, 0, qz}, centre + Vec3{-qx, 0, -qz},
                 centre + Vec3{qx, 0, -qz}},
                {0, 0, z0 - wall_thickness}, -axis::forward, std::move(walls)};
    add_tunnel_segment(p.meshes, at({0, 0, 0}), at({0, 0, -passage}), TunnelSection{});
    ChamberRoom room{parking.x - width * 0.5f, parking.x + width * 0.5f, parking.z + z0, parking.z + z1, parking.y,
                     chamber_height, wall_thickness, {{WallSide::north, parking.x}, {WallSide::south, parking.x}}};
    add_chamber_room(p.meshes, room);
    return p;
}

PieceShape small_chamber() { return chamber("Chamber_Small", "Chamber", 20.0f, 20.0f, {front_plug(0.0f, 4.0f, true)}); }

// Two half walls side by side: the first pushed aside already opens a way one ant wide.
PieceShape hall() {
    const float half = tunnel_width * 0.25f;
    const Vec3 size{tunnel_width * 0.5f - 0.05f, tunnel_height - 0.1f, 2.0f};
    const float y = tunnel_height * 0.5f - 0.05f, z = -1.25f, travel = 3.0f;
    return chamber("Chamber_Hall", "Hall", 28.0f, 24.0f,
                   {{{half, y, z}, size, 1, {half + travel + 1.0f, y, z}, true},
                    {{-half, y, z}, size, 2, {-half - travel - 1.0f, y, z}, true}});
}

SceneObject& build_dirt(Scene& scene, AntColony& colony) {
    SceneObject& dirt = scene.create("Dirt");
    dirt.set_tag("obj");
    dirt.set_layer(layers::loose_dirt);
    Mesh lump = box_mesh({1.0f, 0.7f, 0.9f}, loose_earth);
    append(lump, box_mesh({0.6f, 0.5f, 0.6f}, shade(loose_earth, 0.85f)), pose_matrix({0.25f, 0.3f, -0.1f}));
    dirt.add<MeshFilter>().mesh = share(std::move(lump));
    dirt.add<MeshRenderer>();
    dirt.add<BoxCollider>().set_size({1.0f, 0.8f, 0.9f});
    dirt.add<Rigidbody>().set_mass(0.05f);
    Grabable_Object& g = dirt.add<Grabable_Object>();
    g.type = "dirt";
    g.piece_name = "Dirt";
    g.mandibeloffset = 0.5f;
    g.colony = &colony;
    dirt.add<SettlingDirt>();
    dirt.set_active(false);
    return dirt;
}

SceneObject& add_wall_block(SceneObject& piece, const WallShape& w, const Ref<SceneObject>& dirt) {
    Scene& scene = piece.scene();
    SceneObject& block = scene.create("Wall_Block", &piece);
    block.set_tag("dirt");
    block.set_layer(layers::nest);
    block.transform().set_position(at(w.centre));
    // Its front faces the nest the diggers stand in: the dirt it throws out lands there.
    block.transform().set_forward(-axis::forward);
    Mesh plug = box_mesh(w.size, earth_plug);
    // A few clods on the face that shows, so that it reads as heaped earth rather than a door.
    for (const Vec3& c : {Vec3{-0.3f, -0.2f, 0.0f}, Vec3{0.25f, 0.15f, 0.0f}, Vec3{0.0f, 0.3f, 0.0f}})
        append(plug, box_mesh(w.size * Vec3{0.35f, 0.3f, 0.2f}, shade(earth_plug, 0.8f)),
               pose_matrix(Vec3{c.x * w.size.x, c.y * w.size.y, -w.size.z * 0.5f}));
    block.add<MeshFilter>().mesh = share(std::move(plug));
    block.add<MeshRenderer>();
    block.add<BoxCollider>().set_size(w.size);
    block.add<NavSource>();
    SceneObject& end = scene.create("Wall_End", &piece);
    end.transform().set_position(at(w.end));
    DirtBlock& d = block.add<DirtBlock>();
    d.grub_dir = w.grub_dir;
    d.end_pos = &end;
    d.dirt_pice = dirt;
    d.percentage_measure = w.percentage_measure;
    return block;
}

SceneObject& build_piece(Scene& scene, AntColony& colony, PieceShape shape, const Ref<SceneObject>& dirt) {
    shape.meshes.shade(daylight);
    SceneObject& piece = create_piece(scene, shape.name, at(shape.reference), shape.meshes);
    std::vector<Vec3> points;
    for (const Vec3& p : shape.points) points.push_back(at(p));
    add_pos_points(piece, points);
    SceneObject& dock_in = add_dock(piece, "Dock_in", at({0, dock_height, 0}), axis::forward);
    Dock& dock = dock_in.add<Dock>();
    dock.my_Dock = &dock_in;
    SceneObject& open_end = add_open_end(piece, at(shape.open_end + Vec3{0, dock_height, 0}), shape.open_outward);
    SceneObject& starter = open_end.transform().child(0)->object();
    Build_Initiator& point = starter.add<Build_Initiator>();
    point.stick_point = &starter;

    Chamber& chamber = equip_nest_piece(piece, colony, shape.is_chamber);
    chamber.is_active = false;
    chamber.builder = &starter;
    for (const WallShape& w : shape.walls) chamber.rock.push_back(&add_wall_block(piece, w, dirt));
    piece.add<DepthShade>();
    // A closed piece is no ground to walk on; it joins the navigation when it opens.
    piece.get<NavLink>()->set_enabled(false);
    piece.set_active(false);
    return piece;
}

}  // namespace

NestTemplates build_nest_templates(Scene& scene, AntColony& colony) {
    NestTemplates t;
    t.dirt = &build_dirt(scene, colony);
    std::vector<PieceShape> shapes;
    shapes.push_back(straight_tunnel());
    shapes.push_back(turning_tunnel(true));
    shapes.push_back(turning_tunnel(false));
    shapes.push_back(down_tunnel());
    shapes.push_back(small_chamber());
    shapes.push_back(hall());
    for (PieceShape& s : shapes) {
        t.captions.emplace_back(s.caption);
        t.pieces.emplace_back(&build_piece(scene, colony, std::move(s), t.dirt));
    }
    return t;
}

}  // namespace fm::content
