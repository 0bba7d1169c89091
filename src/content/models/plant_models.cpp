#include "content/models/plant_models.hpp"

#include <cmath>
#include <numbers>

#include "content/models/primitives.hpp"

namespace fm::content {
namespace {

const Color bark{0.36f, 0.26f, 0.17f, 1.0f};
const Color leaves[tree_kinds] = {{0.20f, 0.42f, 0.15f, 1.0f}, {0.13f, 0.33f, 0.17f, 1.0f}, {0.30f, 0.47f, 0.16f, 1.0f}};

int fit_kind(int kind) { return ((kind % tree_kinds) + tree_kinds) % tree_kinds; }

// Two triangles both ways round: a billboard is seen from one side only, but cheap to keep whole.
void flat_quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& color) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), 4, color);
    m.normals.insert(m.normals.end(), 4, -axis::forward);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh tree_mesh(int kind) {
    kind = fit_kind(kind);
    const Color leaf = leaves[kind];
    Mesh m;
    append(m, cylinder_mesh(0.035f, 0.02f, 0.62f, 5, bark, false));
    if (kind == 0) {  // broad crown of three lobes
        append(m, sphere_mesh(1.0f, 7, 4, leaf), pose_matrix({0.0f, 0.72f, 0.0f}, identity_rotation, {0.3f, 0.22f, 0.3f}));
        append(m, sphere_mesh(1.0f, 6, 4, shade(leaf, 0.85f)), pose_matrix({0.15f, 0.6f, 0.08f}, identity_rotation, {0.18f, 0.15f, 0.18f}));
        append(m, sphere_mesh(1.0f, 6, 4, shade(leaf, 1.12f)), pose_matrix({-0.13f, 0.63f, -0.1f}, identity_rotation, {0.17f, 0.14f, 0.17f}));
    } else if (kind == 1) {  // stacked cones
        for (int i = 0; i < 3; ++i) {
            const float y = 0.26f + 0.2f * static_cast<float>(i);
            const float r = 0.28f - 0.07f * static_cast<float>(i);
            append(m, cylinder_mesh(r, 0.0f, 0.34f, 7, shade(leaf, 0.9f + 0.1f * static_cast<float>(i))),
                   pose_matrix({0.0f, y, 0.0f}));
        }
    } else {  // a stalk with flat leaves and a flower head
        for (int i = 0; i < 4; ++i) {
            const float angle = 90.0f * static_cast<float>(i) + 20.0f;
            Mesh blade = box_mesh({0.32f, 0.012f, 0.09f}, shade(leaf, 0.9f + 0.06f * static_cast<float>(i)));
            append(m, blade, pose_matrix({0.0f, 0.25f + 0.1f * static_cast<float>(i), 0.0f}, angle_axis(angle, axis::up) * angle_axis(-20.0f, axis::forward)) *
                                 pose_matrix({0.17f, 0.0f, 0.0f}));
        }
        append(m, sphere_mesh(0.12f, 6, 4, Color{0.93f, 0.8f, 0.25f, 1.0f}), pose_matrix({0.0f, 0.7f, 0.0f}, identity_rotation, {1.0f, 0.5f, 1.0f}));
    }
    return m;
}

Mesh tree_billboard_mesh(int kind) {
    kind = fit_kind(kind);
    const Color leaf = leaves[kind];
    Mesh m;
    // The crown as a fan of triangles around its centre; the trunk stops where the crown begins,
    // as two faces in one plane would show through each other in flickering stripes.
    const Vec3 c{0.0f, kind == 1 ? 0.6f : 0.68f, 0.0f};
    const float ry = kind == 1 ? 0.42f : 0.26f;
    flat_quad(m, {-0.03f, 0.0f, 0.0f}, {-0.02f, c.y - ry, 0.0f}, {0.02f, c.y - ry, 0.0f}, {0.03f, 0.0f, 0.0f}, bark);
    const int n = 8;
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back(c);
    m.colors.push_back(leaf);
    m.normals.push_back(-axis::forward);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float rx = kind == 1 ? 0.26f * (1.0f - 0.5f * (std::sin(a) + 1.0f) * 0.9f) : 0.32f;
        m.vertices.push_back(c + Vec3{rx * std::cos(a), ry * std::sin(a), 0.0f});
        m.colors.push_back(shade(leaf, 0.85f + 0.2f * std::sin(a)));
        m.normals.push_back(-axis::forward);
    }
    for (int i = 0; i < n; ++i) {
        // Growing angles run counter-clockwise seen from -z: go the other way round.
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        const auto b = centre + 1 + static_cast<std::uint32_t>((i + 1) % n);
        m.indices.insert(m.indices.end(), {centre, b, a});
    }
    return m;
}

Mesh grass_tuft_mesh() {
    Mesh m;
    const Color base{0.22f, 0.40f, 0.12f, 1.0f};
    const Color tip{0.52f, 0.70f, 0.28f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f + 0.4f;
        const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const Vec3 side{-dir.z, 0.0f, dir.x};
        const float h = 0.7f + 0.3f * static_cast<float>((i * 3) % 5) / 4.0f;
        const auto base_index = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {dir * 0.05f - side * 0.05f, dir * 0.05f + side * 0.05f, dir * 0.35f + Vec3{0.0f, h, 0.0f}});
        m.colors.insert(m.colors.end(), {base, base, tip});
        // The normal points up so that both sides of a blade light alike.
        m.normals.insert(m.normals.end(), 3, axis::up);
        m.indices.insert(m.indices.end(), {base_index, base_index + 2, base_index + 1});
    }
    return m;
}

}  // namespace fm::content
