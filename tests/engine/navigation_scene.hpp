#pragma once
// A small ground for the navigation tests: a flat 64 x 64 terrain and, beside and below it, a
// nest of box floors. Agents come down a ramp off the terrain's near edge (z = 0) into a hall
// 5 units down, and a tunnel leads from the hall back under the terrain into a chamber, under
// the surface.
//
//            z
//   surface  ^   64 +---------------------+
//            |      |         chamber     |  (x 24..44, z 30..46, y -5, under the surface)
//            |      |         tunnel |    |  (x 30..34, z -16..31, y -5)
//            |    0 +-----ramp-------|----+
//            |          hall (x 18..36, z -22..-14, y -5)      island (x 48..58, z -34..-26)

#include <array>
#include <memory>
#include <vector>

#include "engine/mesh.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::test {

// A box whose top face runs from height y0 at z0 to y1 at z1, `thickness` deep, in world units;
// every face clockwise seen from outside, as meshes are.
inline std::shared_ptr<const Mesh> slab(float x0, float x1, float z0, float z1, float y0, float y1,
                                        float thickness = 0.5f) {
    auto m = std::make_shared<Mesh>();
    const std::array<Vec3, 8> c{Vec3{x0, y0, z0}, Vec3{x1, y0, z0}, Vec3{x1, y1, z1}, Vec3{x0, y1, z1},
                                Vec3{x0, y0 - thickness, z0}, Vec3{x1, y0 - thickness, z0},
                                Vec3{x1, y1 - thickness, z1}, Vec3{x0, y1 - thickness, z1}};
    const Vec3 centre = (c[0] + c[6]) * 0.5f;
    auto quad = [&](int a, int b, int cc, int d) {
        std::array<Vec3, 4> q{c[a], c[b], c[cc], c[d]};
        const Vec3 out = (q[0] + q[1] + q[2] + q[3]) * 0.25f - centre;
        if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), out) < 0.0f) std::swap(q[1], q[3]);
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), q.begin(), q.end());
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad(0, 1, 2, 3);  // top
    quad(4, 5, 6, 7);  // bottom
    quad(0, 1, 5, 4);
    quad(1, 2, 6, 5);
    quad(2, 3, 7, 6);
    quad(3, 0, 4, 7);
    return m;
}

inline SceneObject& add_source(Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                               SceneObject* parent = nullptr) {
    SceneObject& o = scene.create(name, parent);
    o.add<MeshFilter>().mesh = std::move(mesh);
    o.add<NavSource>();
    return o;
}

inline SceneObject& add_flat_terrain(Scene& scene, float size, int resolution) {
    SceneObject& o = scene.create("Terrain");
    o.add<Terrain>().data = std::make_shared<TerrainData>(
        resolution, size, std::vector<float>(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f));
    return o;
}

struct NestScene {
    static constexpr Vec3 surface{10.0f, 0.0f, 50.0f};    // on the terrain, away from the nest
    static constexpr Vec3 chamber{34.0f, -5.0f, 38.0f};   // under the terrain
    static constexpr Vec3 above_chamber{34.0f, 0.0f, 38.0f};
    static constexpr Vec3 island{53.0f, -5.0f, -30.0f};   // walkable, joined to nothing

    SceneObject* tunnel = nullptr;  // the piece whose NavLink joins the chamber to the rest
    NavLink* tunnel_link = nullptr;

    // The tunnel's link starts off when `tunnel_linked` is false: the chamber is then cut off.
    explicit NestScene(Scene& scene, bool tunnel_linked = true) {
        add_flat_terrain(scene, 64.0f, 17);
        add_source(scene, "Ramp", slab(20, 24, 0, -14, 0, -5));
        add_source(scene, "Hall", slab(18, 36, -22, -14, -5, -5));
        add_source(scene, "Island", slab(48, 58, -34, -26, -5, -5));
        // The chamber is a unit box placed by its transform, as content places its pieces.
        SceneObject& chamber_piece = add_source(scene, "Chamber", slab(-0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 1.0f));
        chamber_piece.transform().set_position({34.0f, -5.5f, 38.0f});
        chamber_piece.transform().set_local_scale({20.0f, 1.0f, 16.0f});
        tunnel = &scene.create("Tunnel");
        add_source(scene, "Floor", slab(30, 34, -16, 31, -5, -5), tunnel);
        tunnel_link = &tunnel->add<NavLink>();
        tunnel_link->set_enabled(tunnel_linked);
    }
};

// The scene's navigation with the cache off (tests that want it turn it on), built and ready.
inline NavMeshWorld& ready_world(Scene& scene, bool cache = false) {
    NavMeshWorld& w = NavMeshWorld::of(scene);
    w.use_cache = cache;
    w.build();
    w.wait_until_ready();
    return w;
}

}  // namespace fm::test
