#pragma once
// The four pieces the nest starts with, and the places the colony record points at.
//
//   surface, mouth at (481, 132, 18)
//        | entrance tunnel: open cutting down to the terrain's edge (z = 0), then roofed
//   food chamber == home chamber == larva chamber      (all at z < 0, floor y = 121.207)
//
// The food chamber's far wall is the nest's one open end. A reload re-arms the build point of the
// piece at index 2 only, so the starting nest has exactly one, on that piece.

#include <array>

#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

// Indices into NestLayout::pieces: the order of the nest's piece list.
inline constexpr int entrance_piece = 0;
inline constexpr int home_piece = 1;
inline constexpr int food_piece = 2;
inline constexpr int larva_piece = 3;

struct NestLayout {
    // Roots "Tunnel_Entrance", "Chamber_Home", "Chamber_Food", "Chamber_Larva".
    std::array<Ref<SceneObject>, 4> pieces;
    // The build point at the open end (child of the food chamber's "Dock_out_1").
    Ref<SceneObject> build_starter;

    Vec3 nest;                   // the queen's place, on the home chamber's floor
    Vec3 nest_entrance;          // on the floor at the mouth
    Vec3 nest_entrance_forward;  // out of the nest, onto the surface
    Vec3 food_chamber;           // store points, on the floors of the food and larva chambers
    Vec3 protein_chamber;
    Vec3 larva_chamber;
    Vec3 pupa_chamber;
};

NestLayout build_starting_nest(Scene& scene);

}  // namespace fm::content
