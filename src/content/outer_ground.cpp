#include "content/outer_ground.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/nest/nest_site.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::content {

namespace {

// How far the land reaches beyond the edge, and how many terrain samples one strip spans.
constexpr float reach = 600.0f;
constexpr int stride = 8;
const Color outer_grass{0.33f, 0.52f, 0.22f, 1.0f};

// Height of the land just beyond an edge point. Over the entrance the cutting would otherwise
// run on as a trench: the land there takes the level ground around the mouth, over the roofed
// tunnel.
float edge_height(const TerrainData& t, float x, float z) {
    const bool over_tunnel = z <= 0.0f && std::abs(x - nest_site::entrance_x) <= nest_site::cutting_half_width + 2.0f;
    return over_tunnel ? nest_site::ground_height : t.height(x, z);
}

// One strip per edge: a row of points along the edge and the same row moved outwards.
void add_edge(Mesh& m, const TerrainData& t, Vec3 from, Vec3 along, Vec3 out, int samples) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i < samples; ++i) {
        const Vec3 p = from + along * static_cast<float>(i);
        const float h = edge_height(t, p.x, p.z);
        m.vertices.push_back({p.x, h, p.z});
        m.vertices.push_back(Vec3{p.x, h, p.z} + out * reach);
    }
    for (int i = 0; i + 1 < samples; ++i) {
        const std::uint32_t a = base + 2u * static_cast<std::uint32_t>(i);
        // Both windings: whichever side faces up is drawn from above.
        const std::uint32_t b = a + 1, c = a + 2, d = a + 3;
        m.indices.insert(m.indices.end(), {a, b, c, b, d, c, a, c, b, b, c, d});
    }
}

}  // namespace

SceneObject& build_outer_ground(Scene& scene, const TerrainData& t) {
    const float size = t.size_xz();
    const int samples = (t.resolution() - 1) / stride + 1;
    const float step = size / static_cast<float>(samples - 1);
    Mesh m;
    add_edge(m, t, {0, 0, 0}, {step, 0, 0}, {0, 0, -1}, samples);
    add_edge(m, t, {0, 0, size}, {step, 0, 0}, {0, 0, 1}, samples);
    add_edge(m, t, {0, 0, 0}, {0, 0, step}, {-1, 0, 0}, samples);
    add_edge(m, t, {size, 0, 0}, {0, 0, step}, {1, 0, 0}, samples);
    // The corners: squares at the corner heights.
    for (Vec3 c : {Vec3{0, 0, 0}, Vec3{size, 0, 0}, Vec3{0, 0, size}, Vec3{size, 0, size}}) {
        const Vec3 out{c.x > 0 ? 1.0f : -1.0f, 0.0f, c.z > 0 ? 1.0f : -1.0f};
        add_edge(m, t, c, {out.x * reach, 0, 0}, {0, 0, out.z}, 2);
    }
    m.colors.assign(m.vertices.size(), outer_grass);
    m.normals.assign(m.vertices.size(), axis::up);
    SceneObject& o = scene.create("Outer Ground");
    o.set_tag("terrain");
    o.set_layer(layers::terrain);
    o.add<MeshFilter>().mesh = std::make_shared<const Mesh>(std::move(m));
    o.add<MeshRenderer>();
    return o;
}

}  // namespace fm::content
