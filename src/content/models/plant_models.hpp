#pragma once
// The terrain's plants, at an ant's scale: trees (tall stalked plants 20 to 45 units high, in a few
// kinds), their flat stand-ins drawn as camera-facing billboards far away, and grass tufts. Each
// is built standing on y = 0 with unit height scaled by the caller.

#include "engine/mesh.hpp"

namespace fm::content {

inline constexpr int tree_kinds = 3;

// About 100 triangles, 1 unit high; kind is taken modulo tree_kinds.
Mesh tree_mesh(int kind);
// The same tree as a flat silhouette in the x-y plane (facing -z), 1 unit high, a few triangles.
Mesh tree_billboard_mesh(int kind);
// A tuft of five single-triangle blades, 1 unit high, in greens that the caller tints; drawn
// without face culling.
Mesh grass_tuft_mesh();

}  // namespace fm::content
