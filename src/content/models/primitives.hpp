#pragma once
// Low-poly building blocks for procedural models: boxes, cylinders (and cones), spheres (and, by
// a scaled transform, ellipsoids). Each is a vertex-coloured Mesh with flat-ish normals, wound
// clockwise seen from outside as the engine wants; append() welds parts into one model mesh.

#include <memory>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace fm::content {

// Centred on the origin; 12 triangles.
Mesh box_mesh(const Vec3& size, const Color& color);
// Along +y from y = 0 to y = height; `sides` at least 3; a top radius of 0 makes a cone.
// Caps close the ends of radius above 0 unless `caps` is off (thin parts whose ends nobody sees).
// 4 * sides triangles at most.
Mesh cylinder_mesh(float bottom_radius, float top_radius, float height, int sides, const Color& color, bool caps = true);
// A cylinder from point a to point b (a leg segment, a stalk); `caps` as above.
void append_segment(Mesh& into, const Vec3& a, const Vec3& b, float radius_a, float radius_b, int sides,
                    const Color& color, bool caps = false);
// Centred on the origin; `segments` around (at least 3) and `rings` from pole to pole (at least 2).
// 2 * segments * (rings - 1) triangles.
Mesh sphere_mesh(float radius, int segments, int rings, const Color& color);

// Adds `part`, moved by `transform`, to `into`. Normals follow the transform (non-uniform scales
// included); parts without normals get computed ones.
void append(Mesh& into, const Mesh& part, const Mat4& transform = Mat4(1.0f));
// An ellipsoid: a sphere scaled to `radii`, centred at `at`.
Mesh ellipsoid(const Vec3& radii, int segments, int rings, const Color& color, const Vec3& at = Vec3{0.0f});
// The colour darkened (f < 1) or lightened (f > 1), alpha kept.
inline Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// A finished mesh, to be shared by every object drawn with it.
inline std::shared_ptr<const Mesh> share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

// Translation, then rotation, then scale, as a scene object's pose applies them.
Mat4 pose_matrix(const Vec3& position, const Quat& rotation = identity_rotation, const Vec3& scale = Vec3{1.0f});

}  // namespace fm::content
