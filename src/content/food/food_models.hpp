#pragma once
// Low-poly food at an ant's scale (an ant is about 2.5 units long): fruit that stands on the
// ground, and the small pieces ants carry in their mandibles. Fruit is built standing on y = 0
// (slightly sunk into it) looking up +y; pieces are centred on their origin.

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace fm::content {

inline constexpr float apple_radius = 5.0f;
inline constexpr float orange_radius = 5.5f;
// The boxes that pieces rest on: a box lands and stays where a ball would roll down the hills.
inline constexpr Vec3 fruit_piece_size{0.8f, 0.65f, 0.7f};
inline constexpr Vec3 berry_size{0.9f, 0.9f, 0.9f};
inline constexpr Vec3 protein_piece_size{0.7f, 0.7f, 0.6f};

// A red apple with a stalk and a leaf, about 150 triangles.
Mesh apple_mesh();
// An orange with a green stem, about 150 triangles.
Mesh orange_mesh();

// A wedge of fruit flesh with its skin on top.
Mesh fruit_piece_mesh(const Color& skin, const Color& flesh);
// A dark berry with a little crown.
Mesh berry_mesh();
// A chunk of an insect's body: chitin plates over a pale inside.
Mesh protein_piece_mesh();

}  // namespace fm::content
