/*
 * Puts each food shape together from simple coloured parts appended to one mesh, which is returned
 * by value. The two fruits share a body sunk slightly into the ground and a function for the
 * height of its top, where stalk, leaf and stem are attached; both must get the same radius and
 * flattening, or those parts would float or sink in. The carried pieces do without these helpers
 * and are built around their origin.
 */
#include "content/food/food_models.hpp"

#include "content/models/primitives.hpp"

namespace fm::content {
namespace {

// Fruit sinks this share of its radius into the ground, so that it rests rather than balances.
constexpr float sink = 0.08f;

const Color stalk_brown{0.35f, 0.24f, 0.12f, 1.0f};
const Color leaf_green{0.22f, 0.50f, 0.16f, 1.0f};

// A round fruit of `radius`, a little flatter than a sphere, standing on y = 0.
void append_fruit_body(Mesh& m, float radius, float flatten, const Color& skin) {
    // Half the body's height is radius * flatten, and the centre stands a little lower than that.
    // For the apple the half height is 4.5 and the centre 4.14, so the bottom lies at -0.36.
    const float centre = radius * flatten * (1.0f - sink);
    append(m, sphere_mesh(1.0f, 12, 8, skin), pose_matrix({0.0f, centre, 0.0f}, identity_rotation, {radius, radius * flatten, radius}));
}

// The centre's height plus half the body's height: 4.14 + 4.5 = 8.64 for the apple.
float fruit_top(float radius, float flatten) { return radius * flatten * (2.0f - sink); }

}  // namespace

Mesh apple_mesh() {
    constexpr float flatten = 0.9f;
    Mesh m;
    append_fruit_body(m, apple_radius, flatten, Color{0.72f, 0.10f, 0.08f, 1.0f});
    const float top = fruit_top(apple_radius, flatten);
    // The stalk starts a little inside the top, where apples dip.
    append_segment(m, {0.0f, top - 0.4f, 0.0f}, {0.25f, top + 1.3f, 0.1f}, 0.16f, 0.1f, 5, stalk_brown, true);
    append(m, sphere_mesh(1.0f, 6, 3, leaf_green),
           pose_matrix({0.8f, top + 0.7f, 0.2f}, angle_axis(-25.0f, axis::forward), {1.0f, 0.12f, 0.45f}));
    return m;
}

Mesh orange_mesh() {
    constexpr float flatten = 0.95f;
    Mesh m;
    append_fruit_body(m, orange_radius, flatten, Color{0.95f, 0.52f, 0.08f, 1.0f});
    const float top = fruit_top(orange_radius, flatten);
    append(m, cylinder_mesh(0.45f, 0.3f, 0.6f, 6, leaf_green), pose_matrix({0.0f, top - 0.3f, 0.0f}));
    return m;
}

Mesh fruit_piece_mesh(const Color& skin, const Color& flesh) {
    Mesh m;
    append(m, box_mesh({0.8f, 0.55f, 0.7f}, flesh), pose_matrix({0.0f, -0.05f, 0.0f}));
    // The skin reaches down to 0.20, just below the flesh's top at 0.225, so no gap shows between
    // them.
    append(m, box_mesh({0.86f, 0.14f, 0.76f}, skin), pose_matrix({0.0f, 0.27f, 0.0f}));
    return m;
}

Mesh berry_mesh() {
    Mesh m;
    append(m, sphere_mesh(0.5f, 8, 5, Color{0.25f, 0.08f, 0.35f, 1.0f}));
    append(m, cylinder_mesh(0.14f, 0.0f, 0.12f, 5, leaf_green, false), pose_matrix({0.0f, 0.45f, 0.0f}));
    return m;
}

Mesh protein_piece_mesh() {
    Mesh m;
    append(m, box_mesh({0.7f, 0.5f, 0.6f}, Color{0.78f, 0.72f, 0.52f, 1.0f}));
    append(m, box_mesh({0.78f, 0.16f, 0.66f}, Color{0.22f, 0.26f, 0.12f, 1.0f}),
           pose_matrix({0.0f, 0.27f, 0.0f}, angle_axis(8.0f, axis::forward)));
    append(m, box_mesh({0.3f, 0.12f, 0.5f}, Color{0.30f, 0.20f, 0.10f, 1.0f}),
           pose_matrix({-0.2f, 0.36f, 0.0f}, angle_axis(-12.0f, axis::right)));
    return m;
}

}  // namespace fm::content
