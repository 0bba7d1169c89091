/*
 * Translates between layer numbers, names and bit masks through one table built at compile time.
 */
#include "engine/layers.hpp"

#include <array>

namespace fm::layers {
namespace {

// Layers not set here, such as 3, keep an empty name.
constexpr std::array<std::string_view, count> names = [] {
    std::array<std::string_view, count> n{};
    n[default_layer] = "Default";
    n[1] = "TransparentFX";
    n[ignore_raycast] = "Ignore Raycast";
    n[4] = "Water";
    n[ui] = "UI";
    n[pheromones] = "pheromones";
    n[nest] = "nest";
    n[ants] = "ants";
    n[terrain] = "terrain";
    n[builder] = "builder";
    n[insects] = "insects";
    n[loose_dirt] = "loose_dirt";
    n[terrain_detail] = "terrain_detail";
    n[nest_roof] = "nest_roof";
    return n;
}();

}  // namespace

std::string_view name(int layer) { return (layer >= 0 && layer < count) ? names[layer] : std::string_view{}; }

int by_name(std::string_view n) {
    // Without this check an empty name would match layer 3, the first unnamed one.
    if (n.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (names[i] == n) return i;
    return -1;
}

std::uint32_t mask(std::initializer_list<std::string_view> list) {
    std::uint32_t m = 0;
    // An unknown name gives -1, for which bit() returns 0. "ants" and "terrain" give 1024 + 2048 =
    // 3072.
    for (auto n : list) m |= bit(by_name(n));
    return m;
}

}  // namespace fm::layers
