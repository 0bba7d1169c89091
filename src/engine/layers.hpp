#pragma once
// The named layer table. Layers 0 to 31; a mask has bit n set for layer n.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace fm::layers {

inline constexpr int count = 32;

inline constexpr int default_layer = 0;
inline constexpr int ignore_raycast = 2;
inline constexpr int ui = 5;
inline constexpr int pheromones = 8;
inline constexpr int nest = 9;
inline constexpr int ants = 10;
inline constexpr int terrain = 11;
inline constexpr int builder = 12;
inline constexpr int insects = 13;
inline constexpr int loose_dirt = 14;
inline constexpr int terrain_detail = 15;
// The ceilings of the nest: seen from inside the nest, left out of the view from above.
inline constexpr int nest_roof = 16;

inline constexpr std::uint32_t all = 0xffffffffu;
// What a raycast hits when no mask is given: everything but "Ignore Raycast".
inline constexpr std::uint32_t default_raycast = all & ~(1u << ignore_raycast);

// The layer's name, or "" for an unnamed layer or one out of range.
std::string_view name(int layer);
// The layer with that name, or -1.
int by_name(std::string_view name);
// The mask of the named layers; unknown names add nothing.
std::uint32_t mask(std::initializer_list<std::string_view> names);
inline constexpr std::uint32_t bit(int layer) { return (layer >= 0 && layer < count) ? (1u << layer) : 0u; }

}  // namespace fm::layers
