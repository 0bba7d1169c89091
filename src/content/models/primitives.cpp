/*
 * Builds small coloured solids vertex by vertex and welds them into larger meshes. The box,
 * cylinder and sphere builders each return a finished mesh whose positions, normals and colours
 * run in parallel, one entry per vertex. append() bakes a transform into such a part and adds it
 * to another mesh with its indices moved up. append_segment() and ellipsoid() make a simple part,
 * then let pose_matrix() and append() place, turn or stretch it.
 */
#include "content/models/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace fm::content {
namespace {

constexpr float full_turn = 2.0f * std::numbers::pi_v<float>;

// Sizes the colours by the vertices present now, so it has to run after the last vertex is added.
void paint(Mesh& m, const Color& color) { m.colors.assign(m.vertices.size(), color); }

// A flat face of its own vertices, so that edges stay sharp; corners go clockwise seen from outside.
void quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // Taken before the insert, so that the indices point at the four corners about to be added.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// The rightmost factor acts first. With scale 2, no rotation and position (0, 5, 0), the point (0,
// 1, 0) goes to (0, 2, 0) and then to (0, 7, 0).
Mat4 pose_matrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

Mesh box_mesh(const Vec3& size, const Color& color) {
    // Half extents: v() turns corner signs into positions about the origin, so size (2, 4, 6) puts
    // corner (1, 1, 1) at (1, 2, 3).
    const Vec3 h = size * 0.5f;
    Mesh m;
    auto v = [&](float x, float y, float z) { return Vec3{x * h.x, y * h.y, z * h.z}; };
    quad(m, v(-1, -1, -1), v(-1, 1, -1), v(1, 1, -1), v(1, -1, -1));  // back (-z)
    quad(m, v(1, -1, 1), v(1, 1, 1), v(-1, 1, 1), v(-1, -1, 1));      // front (+z)
    quad(m, v(-1, -1, 1), v(-1, 1, 1), v(-1, 1, -1), v(-1, -1, -1));  // left (-x)
    quad(m, v(1, -1, -1), v(1, 1, -1), v(1, 1, 1), v(1, -1, 1));      // right (+x)
    quad(m, v(-1, 1, -1), v(-1, 1, 1), v(1, 1, 1), v(1, 1, -1));      // top (+y)
    quad(m, v(-1, -1, 1), v(-1, -1, -1), v(1, -1, -1), v(1, -1, 1));  // bottom (-y)
    paint(m, color);
    m.compute_normals();
    return m;
}

Mesh cylinder_mesh(float bottom_radius, float top_radius, float height, int sides, const Color& color, bool caps) {
    sides = std::max(sides, 3);
    Mesh m;
    auto ring = [&](float r, float y, int i) {
        const float a = full_turn * static_cast<float>(i) / static_cast<float>(sides);
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    for (int i = 0; i < sides; ++i) {
        // Wraps round, so that the last side closes on ring point 0: with 6 sides, i = 5 gives j =
        // 0. Each side has four vertices of its own.
        const int j = (i + 1) % sides;
        const Vec3 b0 = ring(bottom_radius, 0.0f, i), b1 = ring(bottom_radius, 0.0f, j);
        const Vec3 t0 = ring(top_radius, height, i), t1 = ring(top_radius, height, j);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Angles grow from +x towards +z, which seen from outside runs right to left: so the
        // side goes b0, t0, t1, b1 to wind clockwise.
        m.vertices.insert(m.vertices.end(), {b0, t0, t1, b1});
        // At a top radius of 0, t0 and t1 are the same point and this triangle would have no area.
        if (top_radius > 0.0f) m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        if (bottom_radius > 0.0f) m.indices.insert(m.indices.end(), {base, base + 2, base + 3});
        if (top_radius <= 0.0f && bottom_radius > 0.0f) m.indices.insert(m.indices.end(), {base, base + 1, base + 3});
    }
    // Smooth sides: each side vertex takes the outward normal of its angle, tilted by the taper.
    m.normals.resize(m.vertices.size());
    // Sideways shrink per unit of height, which is how far the normals lean up. Radii 2 and 1 over
    // height 2 give 0.5, so the normal at angle 0 is (1, 0.5, 0) before scaling to length 1. The
    // lower bound on height avoids a division by zero.
    const float slope = (bottom_radius - top_radius) / std::max(height, 1e-6f);
    for (std::size_t k = 0; k < m.vertices.size(); ++k) {
        const Vec3& p = m.vertices[k];
        Vec3 out{p.x, 0.0f, p.z};
        if (is_zero(out)) {  // a cone's tip: the mean of its two neighbours' directions
            // Sides are stored b0, t0, t1, b1. With a top radius of 0, the tip corner next to this
            // one adds nothing in x and z, so t0 gets the direction of b0, and t1 that of b1.
            const Vec3& n1 = m.vertices[k - 1];
            const Vec3& n2 = m.vertices[k + 1];
            out = Vec3{n1.x + n2.x, 0.0f, n1.z + n2.z};
        }
        // The outward part is brought to length 1 first, otherwise the radius would change the
        // tilt.
        m.normals[k] = normalized(normalized(out) + Vec3{0.0f, slope, 0.0f});
    }
    // Caps repeat the rim points with straight up or down normals, so that the rim stays sharp
    // against the smooth side. They come after the loop above, which would give their vertices
    // side normals.
    auto cap = [&](float r, float y, bool top) {
        if (r <= 0.0f) return;
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({0.0f, y, 0.0f});
        m.normals.push_back({0.0f, top ? 1.0f : -1.0f, 0.0f});
        for (int i = 0; i < sides; ++i) {
            m.vertices.push_back(ring(r, y, i));
            m.normals.push_back({0.0f, top ? 1.0f : -1.0f, 0.0f});
        }
        for (int i = 0; i < sides; ++i) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            const auto b = centre + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            // Seen from above, growing angles run counter-clockwise: the top goes the other way.
            if (top)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    };
    if (caps) {
        cap(top_radius, height, true);
        cap(bottom_radius, 0.0f, false);
    }
    paint(m, color);
    return m;
}

// Lays out rings + 1 rows of segments + 1 vertices. The last column repeats the first one's
// position, so the indices need no wrapping. With 8 segments and 4 rings that is 45 vertices and
// 48 triangles.
Mesh sphere_mesh(float radius, int segments, int rings, const Color& color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the top pole (+y) to pi at the bottom one.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float a = full_turn * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            m.vertices.push_back(n * radius);
            m.normals.push_back(n);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto i0 = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const auto i1 = i0 + 1, i2 = i0 + row, i3 = i0 + row + 1;
            // Row r + 1 lies below row r; angles grow right to left seen from outside.
            if (r > 0) m.indices.insert(m.indices.end(), {i0, i1, i2});
            // In the last band i2 and i3 both lie at the bottom pole, so this triangle would be
            // empty; the test before it drops its partner at the top pole for the same reason.
            if (r < rings - 1) m.indices.insert(m.indices.end(), {i1, i3, i2});
        }
    paint(m, color);
    return m;
}

void append_segment(Mesh& into, const Vec3& a, const Vec3& b, float radius_a, float radius_b, int sides,
                    const Color& color, bool caps) {
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // Points this close give no usable direction, and dividing by the length below could fail, so
    // nothing is added.
    if (length < 1e-6f) return;
    append(into, cylinder_mesh(radius_a, radius_b, length, sides, color, caps),
           pose_matrix(a, from_to_rotation(axis::up, along / length)));
}

// `into` must be empty or already hold a normal and a colour for each vertex, or the new entries
// would land on the wrong vertices. `part` has to be a different mesh, since it is read while
// `into` grows.
void append(Mesh& into, const Mesh& part, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    Mesh normals_source;
    const Mesh* src = &part;
    // The part is const, so missing normals are computed on a copy, made only in this case.
    if (part.normals.size() != part.vertices.size()) {
        normals_source = part;
        normals_source.compute_normals();
        src = &normals_source;
    }
    // Normals need the inverse transpose to stay perpendicular under uneven scales: stretching x
    // by 2 turns the direction (1, 1, 0) into (0.5, 1, 0). A scale of 0 on an axis leaves no
    // inverse, so the transform must not flatten the part.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding over; swap two corners to keep fronts outside.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < src->vertices.size(); ++i) {
        // The 1 in w lets the translation act on positions; the 3x3 normal matrix leaves it out.
        into.vertices.push_back(Vec3(transform * Vec4(src->vertices[i], 1.0f)));
        into.normals.push_back(normalized(normal_matrix * src->normals[i]));
        into.colors.push_back(i < src->colors.size() ? src->colors[i] : Color::white());
    }
    // Written as i + 2 < size so that an empty list or an incomplete last triple is passed over
    // without reading beyond the end.
    for (std::size_t i = 0; i + 2 < src->indices.size(); i += 3) {
        const std::uint32_t a = src->indices[i], b = src->indices[i + 1], c = src->indices[i + 2];
        if (mirrored)
            into.indices.insert(into.indices.end(), {base + a, base + c, base + b});
        else
            into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
}

// Scales a sphere of radius 1, so the radii are the scale itself, and append() corrects the
// normals for the uneven stretch.
Mesh ellipsoid(const Vec3& radii, int segments, int rings, const Color& color, const Vec3& at) {
    Mesh m;
    append(m, sphere_mesh(1.0f, segments, rings, color), pose_matrix(at, identity_rotation, radii));
    return m;
}

}  // namespace fm::content
