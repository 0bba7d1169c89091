#include "content/outer_ground.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "content/ground_look.hpp"
#include "content/nest/nest_site.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::content {

namespace {

// Rows of land by distance out from the edge: as close as the terrain's samples by the edge, so
// that its colour noise and shading carry on across, and ever wider towards the horizon. Each row
// takes every `stride`-th terrain sample along the edge, so that cells stay about square instead
// of drawing the colour noise out into streaks.
constexpr std::array<float, 16> rows{0.0f, 2.0f, 4.0f, 6.5f, 10.0f, 15.0f, 22.0f, 32.0f,
                                     46.0f, 66.0f, 95.0f, 135.0f, 190.0f, 270.0f, 400.0f, 600.0f};
constexpr std::array<int, 16> strides{1, 1, 1, 1, 2, 2, 4, 4, 8, 8, 16, 16, 32, 32, 64, 64};
// Where a coarse level of the terrain's drawing leaves its edge below the land's, a strip hanging
// from the land's inner edge fills the crack; deeper than the coarsest level's skirts.
constexpr float skirt_depth = 50.0f;

bool over_tunnel(float x, float z) {
    return z <= nest_site::portal_z && std::abs(x - nest_site::entrance_x) <= nest_site::cutting_half_width + 2.0f;
}

// The land's height: the terrain inside its square and the height of the nearest edge point
// outside it. Over the entrance the cutting would otherwise run on as a trench: the land there
// takes the level ground around the mouth, over the roofed tunnel.
float land_height(const TerrainData& t, float x, float z) {
    return over_tunnel(x, z) ? nest_site::ground_height : t.height(x, z);
}

}  // namespace

float drawn_land_height(const TerrainData& t, float x, float z) {
    const float size = t.size_xz();
    const float ox = std::max({-x, x - size, 0.0f}), oz = std::max({-z, z - size, 0.0f});
    // Inside the square and in the corners, whose rows all take the corner's height, the land has
    // the height it is built from.
    if ((ox > 0.0f) == (oz > 0.0f)) return land_height(t, x, z);
    // Along an edge: the height of the triangle that `edge` and `stitch` below laid there, in
    // coordinates u (inner samples along the edge from the outer segment's start) and v (0 on the
    // inner row, 1 on the outer one).
    const float out = std::max(ox, oz);
    const bool across_x = ox > 0.0f;  // beyond the west or east edge: the edge runs along z
    const float along = std::clamp(across_x ? z : x, 0.0f, size);
    const float edge = across_x ? (x < 0.0f ? 0.0f : size) : (z < 0.0f ? 0.0f : size);
    auto at = [&](float a) { return across_x ? land_height(t, edge, a) : land_height(t, a, edge); };
    const int cells = t.resolution() - 1;
    auto stride_of = [&](std::size_t k) {
        int stride = strides[k];
        while (cells % stride != 0) stride /= 2;
        return stride;
    };
    std::size_t k = 0;
    while (k + 2 < rows.size() && rows[k + 1] <= out) ++k;
    const int inner = stride_of(k), outer = stride_of(k + 1), ratio = outer / inner;
    const float span = t.cell() * static_cast<float>(outer);
    const float a0 = std::min(std::floor(along / span), static_cast<float>(cells / outer - 1)) * span;
    const float u = (along - a0) / (t.cell() * static_cast<float>(inner));
    const float v = std::clamp((out - rows[k]) / (rows[k + 1] - rows[k]), 0.0f, 1.0f);
    struct Corner {
        float u, v, h;
    };
    auto inner_at = [&](int i) { return Corner{static_cast<float>(i), 0.0f, at(a0 + static_cast<float>(i * inner) * t.cell())}; };
    const Corner c0{0.0f, 1.0f, at(a0)}, c1{static_cast<float>(ratio), 1.0f, at(a0 + span)};
    auto height_in = [&](const Corner& p, const Corner& q, const Corner& r, float& h) {
        const float d = (q.v - r.v) * (p.u - r.u) + (r.u - q.u) * (p.v - r.v);
        const float wp = ((q.v - r.v) * (u - r.u) + (r.u - q.u) * (v - r.v)) / d;
        const float wq = ((r.v - p.v) * (u - r.u) + (p.u - r.u) * (v - r.v)) / d;
        const float wr = 1.0f - wp - wq;
        h = wp * p.h + wq * q.h + wr * r.h;
        return std::min({wp, wq, wr}) >= -1e-4f;
    };
    float h = 0.0f;
    for (int i = 0; i < ratio; ++i)
        if (height_in(inner_at(i), inner_at(i + 1), i < ratio / 2 ? c0 : c1, h)) return h;
    height_in(inner_at(ratio / 2), c1, c0, h);
    return h;
}

namespace {

// Central differences one terrain cell wide, clamped like the terrain's own: on the edge the land
// has exactly the terrain's normal, and a little way out that of its own slope along the edge.
Vec3 land_normal(const TerrainData& t, float x, float z) {
    if (over_tunnel(x, z)) return axis::up;
    const float e = t.cell();
    const float dx = (land_height(t, x + e, z) - land_height(t, x - e, z)) / (2.0f * e);
    const float dz = (land_height(t, x, z + e) - land_height(t, x, z - e)) / (2.0f * e);
    return normalized(Vec3{-dx, 1.0f, -dz});
}

class LandBuilder {
public:
    explicit LandBuilder(const TerrainData& t) : t_(t), span_(std::max(t.max_height() - t.min_height(), 1e-3f)) {}

    // The land beyond one edge of `cells` terrain cells, from `from` along `along` (a unit
    // vector), moving `out`.
    void edge(const Vec3& from, const Vec3& along, int cells, const Vec3& out) {
        std::vector<std::uint32_t> inner, outer;
        int inner_stride = 1;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Every row ends on the edge's last sample.
            int stride = strides[k];
            while (cells % stride != 0) stride /= 2;
            outer.clear();
            for (int i = 0; i <= cells; i += stride)
                outer.push_back(point(from + along * (static_cast<float>(i) * t_.cell()) + out * rows[k]));
            if (k > 0) stitch(inner, outer, static_cast<std::size_t>(stride / inner_stride));
            std::swap(inner, outer);
            inner_stride = stride;
        }
    }

    // The square beyond a corner, its points laid out as the rows of both edges meeting there.
    void corner(const Vec3& at, const Vec3& out_a, const Vec3& out_b) {
        const std::uint32_t first = count();
        for (float a : rows)
            for (float b : rows) point(at + out_a * a + out_b * b);
        const auto n = static_cast<std::uint32_t>(rows.size());
        for (std::uint32_t i = 0; i + 1 < n; ++i)
            for (std::uint32_t k = 0; k + 1 < n; ++k) {
                const std::uint32_t a = first + i * n + k, b = a + 1, c = a + n, d = c + 1;
                facing(a, b, d, axis::up);
                facing(a, d, c, axis::up);
            }
    }

    // The strip below an edge's first row, facing the terrain; none where the portal's own face
    // closes the ground over the tunnel.
    void skirt(const Vec3& from, const Vec3& along, int cells, const Vec3& out) {
        for (int i = 0; i < cells; ++i) {
            const Vec3 p = from + along * (static_cast<float>(i) * t_.cell());
            const Vec3 q = from + along * (static_cast<float>(i + 1) * t_.cell());
            if (over_tunnel(p.x, p.z) || over_tunnel(q.x, q.z)) continue;
            const std::uint32_t a = point(p), b = point(q);
            const std::uint32_t c = hang(a), d = hang(b);
            facing(a, b, d, -out);
            facing(a, d, c, -out);
        }
    }

    Mesh take() { return std::move(mesh_); }

private:
    std::uint32_t count() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }

    std::uint32_t point(Vec3 p) {
        p.y = land_height(t_, p.x, p.z);
        const Vec3 n = land_normal(t_, p.x, p.z);
        mesh_.vertices.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(ground_color(p, (p.y - t_.min_height()) / span_, n));
        return count() - 1;
    }

    // Joins a row to the next one out, which has a point at every `ratio`-th of its points: each
    // outer segment fans over the inner points below it, so that no edge meets another midway.
    void stitch(const std::vector<std::uint32_t>& inner, const std::vector<std::uint32_t>& outer, std::size_t ratio) {
        for (std::size_t j = 0; j + 1 < outer.size(); ++j) {
            const std::uint32_t c0 = outer[j], c1 = outer[j + 1];
            const std::size_t base = j * ratio;
            for (std::size_t t = 0; t < ratio; ++t) facing(inner[base + t], inner[base + t + 1], t < ratio / 2 ? c0 : c1, axis::up);
            facing(inner[base + ratio / 2], c1, c0, axis::up);
        }
    }

    // A copy of a vertex lowered by the skirt's depth, shaded as the vertex: the strip reads as
    // the ground it hangs from.
    std::uint32_t hang(std::uint32_t v) {
        mesh_.vertices.push_back(mesh_.vertices[v] - Vec3{0.0f, skirt_depth, 0.0f});
        mesh_.normals.push_back(mesh_.normals[v]);
        mesh_.colors.push_back(mesh_.colors[v]);
        return count() - 1;
    }

    // The triangle, wound so that its front faces `outward` (the only side drawn).
    void facing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
        const Vec3 n = glm::cross(mesh_.vertices[b] - mesh_.vertices[a], mesh_.vertices[c] - mesh_.vertices[a]);
        if (glm::dot(n, outward) >= 0.0f)
            mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
        else
            mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    }

    const TerrainData& t_;
    float span_;
    Mesh mesh_;
};

}  // namespace

SceneObject& build_outer_ground(Scene& scene, const TerrainData& t) {
    const float size = t.size_xz();
    const int cells = t.resolution() - 1;
    struct Edge {
        Vec3 from, along, out;
    };
    const std::array<Edge, 4> edges{{{{0, 0, 0}, axis::right, -axis::forward},
                                     {{0, 0, size}, axis::right, axis::forward},
                                     {{0, 0, 0}, axis::forward, -axis::right},
                                     {{size, 0, 0}, axis::forward, axis::right}}};
    LandBuilder land(t);
    for (const Edge& e : edges) {
        land.edge(e.from, e.along, cells, e.out);
        land.skirt(e.from, e.along, cells, e.out);
    }
    for (Vec3 c : {Vec3{0, 0, 0}, Vec3{size, 0, 0}, Vec3{0, 0, size}, Vec3{size, 0, size}})
        land.corner(c, c.x > 0 ? axis::right : -axis::right, c.z > 0 ? axis::forward : -axis::forward);
    SceneObject& o = scene.create("Outer Ground");
    o.set_tag("terrain");
    o.set_layer(layers::terrain);
    o.add<MeshFilter>().mesh = std::make_shared<const Mesh>(land.take());
    o.add<MeshRenderer>();
    return o;
}

}  // namespace fm::content
