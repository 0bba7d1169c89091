/*
 * Works out a mesh's axis-aligned bounds and its smooth vertex normals, each call reading the
 * current vertex and index arrays afresh.
 */
#include "engine/mesh.hpp"

#include <algorithm>

namespace fm {

Vec3 Mesh::bounds_min() const {
    if (vertices.empty()) return Vec3{0.0f};
    Vec3 m = vertices.front();
    for (const Vec3& v : vertices) m = glm::min(m, v);
    return m;
}

Vec3 Mesh::bounds_max() const {
    if (vertices.empty()) return Vec3{0.0f};
    Vec3 m = vertices.front();
    for (const Vec3& v : vertices) m = glm::max(m, v);
    return m;
}

void Mesh::compute_normals() {
    normals.assign(vertices.size(), Vec3{0.0f});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = vertices[indices[i]];
        const Vec3& b = vertices[indices[i + 1]];
        const Vec3& c = vertices[indices[i + 2]];
        // Clockwise winding in a left-handed frame: (b - a) x (c - a) points to the front.
        Vec3 n = glm::cross(b - a, c - a);
        // The cross product is as long as twice the triangle's area, so adding it unscaled gives
        // larger triangles more say.
        for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // A vertex in no triangle keeps a zero normal.
    for (Vec3& n : normals) n = normalized(n);
}

}  // namespace fm
