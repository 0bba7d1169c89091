/*
 * Gathers coloured quads in world space and hands them out as a mesh relative to an origin. Boxes
 * are made as blocks and blocks as six quads, so quad() is where vertices and indices get added.
 */
#include "content/nest/mesh_builder.hpp"

namespace fm::content {

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // Clockwise in a left-handed frame: (b - a) x (c - a) points to the front.
    Vec3 n = normalized(glm::cross(b - a, c - a));
    auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3& v : {a, b, c, d}) {
        mesh_.vertices.push_back(v);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(colour_);
    }
    // Splits the quad along the a-c diagonal; both halves keep its clockwise order.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(first + i);
}

void MeshBuilder::block(const std::array<Vec3, 4>& b, const std::array<Vec3, 4>& t) {
    quad(t[0], t[1], t[2], t[3]);
    // Taken backwards, since a ring clockwise from above runs the other way seen from below.
    quad(b[0], b[3], b[2], b[1]);
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t j = (i + 1) % 4;
        quad(b[i], b[j], t[j], t[i]);
    }
}

void MeshBuilder::box(const Vec3& lo, const Vec3& hi) {
    auto ring = [&](float y) {
        return std::array<Vec3, 4>{Vec3{lo.x, y, lo.z}, Vec3{lo.x, y, hi.z}, Vec3{hi.x, y, hi.z}, Vec3{hi.x, y, lo.z}};
    };
    block(ring(lo.y), ring(hi.y));
}

// Multiplies what is already there, so a second call darkens again, and faces added later stay
// unshaded.
void MeshBuilder::shade(const std::function<float(const Vec3&)>& light) {
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const float k = light(mesh_.vertices[i]);
        Color& c = mesh_.colors[i];
        c = {c.r * k, c.g * k, c.b * k, c.a};
    }
}

// Works on a copy, so the builder keeps its world positions and can still be shaded or built
// again.
Mesh MeshBuilder::build(const Vec3& origin) const {
    Mesh m = mesh_;
    for (Vec3& v : m.vertices) v -= origin;
    return m;
}

}  // namespace fm::content
